/*
 * Keeps one process-wide set of name lookups, created on first use.
 */
#include "platform/registry/asset_refs.h"

namespace platform {

AssetLookups& AssetLookups::Get() {
    static AssetLookups lookups;
    return lookups;
}

}  // namespace platform
