/*
 * Reads shop records by field name and answers lookups by walking the table from front to back.
 * The list queries build a fresh vector on each call, holding the table's own record pointers and
 * not copies. The unlock lookup makes one pass and keeps the best candidate so far.
 */
#include "game/config/ShopData.h"

namespace Config {

void ShopData::ReadFields(Internal::FieldReader& reader) {
    reader.Read("ID", ID);
    // The count 3 matches the enumerators of EShopType, so both change together.
    reader.ReadEnum("ShopType", ShopType, 3, "EShopType");
    reader.Read("Price", Price);
    reader.ReadEnum("ShopTogType", ShopTogType, 3, "EShopTogType");
    reader.Read("Icon", Icon);
    reader.Read("Model_Gun", Model_Gun);
    reader.Read("Model_Player", Model_Player);
    reader.Read("Des", Des);
    reader.Read("UnlockLevel", UnlockLevel);
    reader.Read("Number", Number);
}

std::vector<const ShopData*> ShopDataConfig::GetListByType(EShopType shoptype, EShopTogType shoptogtype) const {
    std::vector<const ShopData*> list;
    for (const ShopData* item : GetDataList())
        if (item->ShopType == shoptype && item->ShopTogType == shoptogtype) list.push_back(item);
    return list;
}

std::vector<const ShopData*> ShopDataConfig::GetListByType(EShopTogType shoptogtype) const {
    std::vector<const ShopData*> list;
    for (const ShopData* item : GetDataList())
        if (item->ShopTogType == shoptogtype) list.push_back(item);
    return list;
}

const ShopData* ShopDataConfig::GeNextUnlockWeapon(int curlv) const {
    // The strict comparison keeps the earlier record on a tie: with curlv 3 and levels 5, 2, 4, 4,
    // the pick moves from 5 to the first 4.
    const ShopData* next = nullptr;
    for (const ShopData* item : GetDataList())
        if (item->UnlockLevel >= curlv && (!next || item->UnlockLevel < next->UnlockLevel)) next = item;
    return next;
}

}  // namespace Config
