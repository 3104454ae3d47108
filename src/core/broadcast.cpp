#include "core/broadcast.h"

#include <algorithm>

void Broadcast::UnSubscribe(Handler handler) {
    auto it = std::find(handlers_.begin(), handlers_.end(), handler);
    if (it != handlers_.end()) handlers_.erase(it);
}

void Broadcast::Run() {
    // Walk a copy, so a handler that subscribes or unsubscribes does not upset the walk; the
    // copy's storage is kept for the next run unless a handler runs the broadcast again.
    std::vector<Handler> snapshot;
    snapshot.swap(running_);
    snapshot.assign(handlers_.begin(), handlers_.end());
    for (const Handler& h : snapshot) h.invoke(h.object);
    snapshot.clear();
    if (running_.capacity() < snapshot.capacity()) running_.swap(snapshot);
}

bool Broadcast::Contains(const Handler& handler) const {
    return std::find(handlers_.begin(), handlers_.end(), handler) != handlers_.end();
}
