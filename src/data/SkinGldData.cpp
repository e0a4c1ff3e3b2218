/*
 * Fills one skin from a table row's cells; missing cells leave default values.
 */
#include "data/SkinGldData.h"

#include "data/ComParse.h"

SkinGldData::SkinGldData(const std::vector<std::string>& pArray) {
    if (!pArray.empty()) uniqId = pArray[0];
    if (pArray.size() > 1) nameKey = pArray[1];
    LockType = pArray.size() > 2 ? ComParse::ToInt(pArray[2]) : 0;
}
