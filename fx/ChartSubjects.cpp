/*
 * Returns the message for the first of the two lists, FX before indicator, that is open and empty,
 * or an empty string when neither is.
 */
#include "ChartSubjects.h"
#include "store/Dataset.h"

namespace ChartSubjects {

QString missing(const Dataset &fxList, const Dataset &indicatorList)
{
    if (fxList.isOpenAndEmpty())
        return QStringLiteral("FX銘柄がありません。ﾃｰﾌﾞﾙ表のﾍﾟｰｼﾞでFX銘柄を追加してください");
    if (indicatorList.isOpenAndEmpty())
        return QStringLiteral("経済指標がありません。ﾃｰﾌﾞﾙ表のﾍﾟｰｼﾞで経済指標を追加してください");
    return QString();
}

} // namespace ChartSubjects
