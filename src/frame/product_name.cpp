/*
 * Maps product ids to display names, with the host's version resource as the fallback.
 */
#include "frame/product_name.h"

#include "core/version_resource.h"

namespace {

constexpr struct {
    unsigned productId;
    const wchar_t* name;
} builtInNames[] = {
    {1, L"TARVIK Design"},
    {65, L"TARVIK Ambrel Schematic Professional"},
    {lumetraProductId, L"TARVIK Lumetra"},
};

}  // namespace

// Id 162 gives "TARVIK Lumetra" without reading the resource; id 2 is not listed and reads it.
std::wstring getProductName(unsigned productId) {
    for (const auto& product : builtInNames) {
        if (product.productId == productId) {
            return product.name;
        }
    }
    return getHostVersionString(L"ProductName");
}
