/*
 * An advertising back end that is never ready and shows nothing.
 */
#include "platform/ads/ad_provider.h"

namespace platform {

bool NeverReadyAdProvider::IsReady() const {
    return false;
}

void NeverReadyAdProvider::Show() {}

}  // namespace platform
