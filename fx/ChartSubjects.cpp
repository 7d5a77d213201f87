#include "ChartSubjects.h"
#include "store/Dataset.h"

namespace ChartSubjects {

// A list that is not open was never loaded (a start that failed): the
// statements that follow then say why.
QString missing(const Dataset &fxList, const Dataset &indicatorList)
{
    if (fxList.isOpen() && fxList.isEmpty())
        return QStringLiteral("FX銘柄がありません。ﾃｰﾌﾞﾙ表のﾍﾟｰｼﾞでFX銘柄を追加してください");
    if (indicatorList.isOpen() && indicatorList.isEmpty())
        return QStringLiteral("経済指標がありません。ﾃｰﾌﾞﾙ表のﾍﾟｰｼﾞで経済指標を追加してください");
    return QString();
}

} // namespace ChartSubjects
