// The price and indicator chart: the close prices of the current FX
// instrument above, the results of the current indicator below, on the same
// time points.
#include "ChartQueries.h"
#include "ChartSubjects.h"
#include "LinkedCharts.h"
#include "app/VostrelF.h"
#include "store/Boxes.h"
#include "store/Tdm.h"
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLineSeries>

namespace {

// Changes only the point size and keeps the rest of the chart's title font, so both charts get a
// 12-point title in the same face.
void setTitleSize(QChart *chart)
{
    QFont font = chart->titleFont();
    font.setPointSize(12);
    chart->setTitleFont(font);
}

// The series is returned without a parent and holds no points; its object name lets it be found by
// name, and the pen is 4 pixels wide in the given colour.
QLineSeries *lineSeries(const char *name, const QString &title, const QColor &colour)
{
    auto *series = new QLineSeries;
    series->setObjectName(QString::fromLatin1(name));
    series->setName(title);
    QPen pen(colour);
    pen.setWidth(4);
    series->setPen(pen);
    return series;
}

} // namespace

void TVostrelF::c11gpBClick(QObject *)
{
    udChart();
}

// Both charts are emptied before the lists are checked, so when a list is empty the charts stay
// blank and only the message is shown, rather than keeping the previous instrument's lines.
void TVostrelF::udChart()
{
    QChart *upper = c02cht->chart();
    QChart *lower = c03cht->chart();
    LinkedCharts::clear(upper);
    LinkedCharts::clear(lower);
    const QString missing = ChartSubjects::missing(*dm().qf1, *dm().qe1);
    if (!missing.isEmpty()) {
        Boxes::current().message(missing);
        return;
    }
    // Both charts are 2-D: the only kind this charting draws.
    setTitleSize(upper);
    upper->setTitleBrush(Qt::black);
    // The upper title joins the RYAK text of the current FX row and of the current indicator row;
    // the lower chart repeats only the indicator part.
    const QString fxPart = QStringLiteral("FX (") + dm().qf1->text(QStringLiteral("RYAK")) + QStringLiteral(")価格 ");
    const QString indicatorPart
        = QStringLiteral(" 下は経済指標(") + dm().qe1->text(QStringLiteral("RYAK")) + QStringLiteral(") ");
    upper->setTitle(fxPart + indicatorPart);
    setTitleSize(lower);
    lower->setTitle(indicatorPart);

    QLineSeries *lnSer1 = lineSeries("lnSer1", QStringLiteral("FX価格推移"), QColor(0, 255, 255));
    // The object that addSeries returns is given the date title.
    chartLinks_->addSeries(upper, lnSer1)->setTitleText(QStringLiteral("年月日"));
    dm().qf2->first();
    QLineSeries *lnSer2 = lineSeries("lnSer2", QStringLiteral("経済指標推移"), QColor(255, 0, 255));
    chartLinks_->addSeries(lower, lnSer2);
    dm().qf2->first();
    // uqe2(1) runs before qe2 is rewound, so the walk below starts at the first indicator value.
    uqe2(1);
    dm().qe2->first();

    // drawing holds both series, and merge hands the points it builds from the price rows and the
    // value rows to drawing.points.
    ChartDrawing drawing(*chartLinks_, lnSer1, lnSer2);
    QueryRows prices(*dm().qf2, QueryRows::prices());
    QueryRows values(*dm().qe2, QueryRows::values());
    ChartMerge::merge(prices, values, drawing.points);
}
