/*
 * Shows the reaction table of one indicator against one FX instrument as a table, a summary line
 * and a scatter plot, all inside a non-modal dialog. load keeps the price bars and releases and
 * calls apply. apply reads the horizon and offset fields and matches the data with
 * Reaction::match. It then hands the rows to ReactionModel for the table, rewrites the summary,
 * sizes the columns and refills the horizon combo before calling showScatter. showScatter plots
 * surprise against move for the chosen horizon and records in pointRows_ which row each point came
 * from, which the viewport's event filter uses through showPointAt and pointText to build
 * tooltips. Every connected handler except close goes through boundary_.
 */
#include "ReactionDialog.h"
#include "ReactionFields.h"
#include "ReactionModel.h"
#include "ReactionSummary.h"
#include "ReactionTable.h"
#include "ScatterPick.h"
#include "app/Fonts.h"
#include "exchange/TextFileOutput.h"
#include "store/Boxes.h"
#include <QBoxLayout>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QSplitter>
#include <QTableView>
#include <QToolTip>
#include <QValueAxis>
#include <algorithm>

namespace {

// Sets the object name and returns the same pointer, so a control can be created, named and stored
// in one expression.
template <typename Control>
Control *named(Control *control, const char *name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

QPushButton *button(const char *name, const QString &text, QWidget *parent)
{
    auto *control = named(new QPushButton(text, parent), name);
    control->setAutoDefault(false); // Enter in a field applies the field, and nothing else
    return control;
}

// Both axes over the points, in round numbers.
void fit(QValueAxis *axis, qreal low, qreal high)
{
    // A single value would give an empty range, so it is widened by one on each side: all points
    // at x = 5 give 4..6, and an empty plot gives -1..1, before applyNiceNumbers rounds the ends
    // outward.
    if (low == high) {
        low -= 1;
        high += 1;
    }
    axis->setRange(low, high);
    axis->applyNiceNumbers();
}

constexpr int kPointSize = 9;

// The image of one point of the scatter plot.
QImage pointMarker()
{
    // The image is filled transparent, so only the circle shows; drawing it from 0.5 with a size
    // of 8 keeps the antialiased edge inside the 9-pixel square.
    QImage marker(kPointSize, kPointSize, QImage::Format_ARGB32_Premultiplied);
    marker.fill(Qt::transparent);
    QPainter painter(&marker);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0, 128, 128));
    painter.setBrush(QColor(0, 255, 255));
    painter.drawEllipse(QRectF(0.5, 0.5, kPointSize - 1, kPointSize - 1));
    return marker;
}

} // namespace

// buildLayout must run before buildChart, since buildChart works on t06cht, and the connections
// come after both because they need the controls to exist.
ReactionDialog::ReactionDialog(QWidget *parent, Boundary boundary)
    : QDialog(parent), boundary_(std::move(boundary)), model_(new ReactionModel(this))
{
    setObjectName(QStringLiteral("指標反応表"));
    setWindowTitle(QStringLiteral("指標反応表"));
    setModal(false);
    setFont(Fonts::windowFont()); // a window of its own takes no font from its parent
    buildLayout();
    buildChart();
    // Turns a member handler into a slot that calls boundary_ with it, so a failure in apply,
    // showScatter or exportTable reaches the window's error boundary instead of the event loop;
    // close is connected directly and bypasses it.
    auto run = [this](void (ReactionDialog::*handler)()) {
        return [this, handler] { boundary_([&] { (this->*handler)(); }); };
    };
    connect(t01hzE, &QLineEdit::returnPressed, this, run(&ReactionDialog::apply));
    connect(t02tzE, &QLineEdit::returnPressed, this, run(&ReactionDialog::apply));
    connect(t05hzC, &QComboBox::currentIndexChanged, this, run(&ReactionDialog::showScatter));
    connect(t07cwB, &QPushButton::clicked, this, run(&ReactionDialog::exportTable));
    connect(t08clB, &QPushButton::clicked, this, &QDialog::close);
    // Tracking lets MouseMove arrive with no button pressed, and the filter goes on the viewport
    // because that widget, not the view, receives the mouse events.
    t06cht->viewport()->setMouseTracking(true);
    t06cht->viewport()->installEventFilter(this);
    resize(1400, 680);
}

// Every control is created with the dialog as its parent; the fields start as 1h,4h,24h with an
// offset of 0.
void ReactionDialog::buildLayout()
{
    t00ttlL = named(new QLabel(this), "t00ttlL");
    t01hzL = named(new QLabel(QStringLiteral("経過時間"), this), "t01hzL");
    t01hzE = named(new QLineEdit(QStringLiteral("1h,4h,24h"), this), "t01hzE");
    t01hzE->setToolTip(QStringLiteral("発表から何時間後(h)・何分後(m)の価格を見るか、カンマで区切って。[Ent]で表に反映"));
    t01hzE->setFixedWidth(200);
    t02tzL = named(new QLabel(QStringLiteral("価格の時差"), this), "t02tzL");
    t02tzE = named(new QLineEdit(QStringLiteral("0"), this), "t02tzE");
    t02tzE->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t02tzE->setFixedWidth(60);
    t02tzE->setToolTip(QStringLiteral("価格の時刻に足す時間。価格ファイルがサーバー時刻のとき、発表の時刻に合わせます"));
    t03gdL = named(new QLabel(QStringLiteral("時間 (夏時間の切替は自分で合わせてください)"), this), "t03gdL");
    t07cwB = button("t07cwB", QStringLiteral("CSV書出(&W)"), this);
    t08clB = button("t08clB", QStringLiteral("閉じる(&C)"), this);

    tdg = named(new QTableView(this), "tdg");
    tdg->setModel(model_);
    tdg->setSelectionBehavior(QAbstractItemView::SelectRows);
    tdg->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Row height is the font height plus 6 pixels, so a row fits one line of the dialog's font.
    tdg->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    t05hzL = named(new QLabel(QStringLiteral("散布図の時間"), this), "t05hzL");
    t05hzC = named(new QComboBox(this), "t05hzC");
    t06cht = named(new QChartView(this), "t06cht");
    t06cht->setRenderHint(QPainter::Antialiasing);
    t04smL = named(new QLabel(this), "t04smL");
    t04smL->setWordWrap(true);

    auto *fields = new QHBoxLayout;
    for (QWidget *control : std::initializer_list<QWidget *>{t01hzL, t01hzE, t02tzL, t02tzE})
        fields->addWidget(control);
    fields->addWidget(t03gdL, 1);
    fields->addWidget(t07cwB);
    fields->addWidget(t08clB);

    auto *plot = new QWidget(this);
    auto *plotLayout = new QVBoxLayout(plot);
    plotLayout->setContentsMargins(0, 0, 0, 0);
    auto *selector = new QHBoxLayout;
    selector->addWidget(t05hzL);
    selector->addWidget(t05hzC);
    selector->addStretch(1);
    plotLayout->addLayout(selector);
    plotLayout->addWidget(t06cht, 1);
    auto *split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(tdg);
    split->addWidget(plot);
    // The table takes two parts of the splitter's extra width and the plot one part.
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(t00ttlL);
    layout->addLayout(fields);
    layout->addWidget(split, 1);
    layout->addWidget(t04smL);

    // Tab goes from the fields to the buttons, then to the table and finally to the horizon
    // selector; the labels are left out.
    setTabOrder(t01hzE, t02tzE);
    setTabOrder(t02tzE, t07cwB);
    setTabOrder(t07cwB, t08clB);
    setTabOrder(t08clB, tdg);
    setTabOrder(tdg, t05hzC);
}

// With no pen the line series draws no lines, and setLightMarker draws the image at each point.
// showScatter and showPointAt take the first horizontal and the first vertical axis, so an axis
// added ahead of these would change which one they use.
void ReactionDialog::buildChart()
{
    QChart *chart = t06cht->chart();
    chart->legend()->hide();
    t06ser = named(new QLineSeries, "t06ser");
    t06ser->setPen(Qt::NoPen);
    t06ser->setMarkerSize(kPointSize);
    t06ser->setLightMarker(pointMarker());
    chart->addSeries(t06ser);
    auto *x = new QValueAxis;
    x->setTitleText(QStringLiteral("ｻﾌﾟﾗｲｽﾞ(結果値-期待値)"));
    // Both axes label whole numbers only.
    x->setLabelFormat(QStringLiteral("%.0f"));
    auto *y = new QValueAxis;
    y->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    t06ser->attachAxis(x);
    t06ser->attachAxis(y);
}

// The vectors are moved into the dialog and kept until the next load, so apply can match them
// again each time a field changes.
void ReactionDialog::load(const QString &heading, const QString &csvnm, std::vector<Reaction::PriceBar> prices,
                          std::vector<Reaction::Release> releases)
{
    Reaction::parseHorizons(t01hzE->text()); // a field that cannot be read keeps what was shown
    Reaction::parseOffsetHours(t02tzE->text());
    t00ttlL->setText(heading);
    csvnm_ = csvnm;
    prices_ = std::move(prices);
    releases_ = std::move(releases);
    apply();
}

const std::vector<Reaction::Row> &ReactionDialog::rows() const { return model_->rows(); }

void ReactionDialog::apply()
{
    // Both fields are parsed before anything is changed; match takes the offset in minutes, so an
    // offset of 9 hours becomes 540.
    std::vector<Reaction::Horizon> horizons = Reaction::parseHorizons(t01hzE->text());
    const int offset = Reaction::parseOffsetHours(t02tzE->text());
    std::vector<Reaction::Row> rows = Reaction::match(prices_, releases_, horizons, offset * 60);
    t04smL->setText(QStringLiteral("発表 %1 件    ").arg(rows.size()) + Reaction::summaryText(rows, horizons));
    // horizons_ must be assigned before setRows, because the model is handed the member and not
    // the local vector, which has just been moved out.
    horizons_ = std::move(horizons);
    model_->setRows(std::move(rows), horizons_);

    // Column 0 is sized for a date and time, and every other column for as many zeros as its
    // widest number needs, with a minimum of 8. For example, 5 digits still give 8 zeros and 11
    // digits give 11. The header width is used when it is wider, and 16 pixels are added either
    // way.
    const QFontMetrics metrics = tdg->fontMetrics();
    constexpr int kNarrowestNumber = 8; // "-0000000"
    for (int c = 0; c < model_->columnCount(); ++c) {
        const int title = metrics.horizontalAdvance(model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        const QString widest = c == 0 ? QStringLiteral("0000/00/00 00:00")
                                      : QString(std::max(kNarrowestNumber, Reaction::widestNumber(model_->rows(), c)),
                                                QLatin1Char('0'));
        tdg->setColumnWidth(c, std::max(title, metrics.horizontalAdvance(widest)) + 16);
    }

    // Keeps the chosen horizon where it can: an unset index of -1 with 3 horizons becomes 0, and
    // index 2 becomes 1 when the list shrinks to two.
    const int chosen = std::clamp(t05hzC->currentIndex(), 0, int(horizons_.size()) - 1);
    {
        // Blocks the combo's signals while it is refilled, so clear and addItem do not call
        // showScatter for each change; showScatter is called once below.
        const QSignalBlocker quiet(t05hzC);
        t05hzC->clear();
        for (const Reaction::Horizon &h : horizons_)
            t05hzC->addItem(h.text);
        t05hzC->setCurrentIndex(chosen);
    }
    showScatter();
}

// One point per release with a surprise and a move in the chosen horizon.
void ReactionDialog::showScatter()
{
    // h is -1 while the combo is empty; then the loop adds nothing, the y title is cleared and
    // both axes show -1..1.
    const int h = t05hzC->currentIndex();
    QList<QPointF> points;
    pointRows_.clear();
    const std::vector<Reaction::Row> &all = rows();
    for (int r = 0; h >= 0 && r < int(all.size()); ++r) {
        const Reaction::Row &row = all[size_t(r)];
        // Each row carries one move per horizon in the same order as the combo, so h indexes both.
        if (row.surprise && row.moves[size_t(h)]) {
            points.append(QPointF(*row.surprise, *row.moves[size_t(h)]));
            // Rows that lack a surprise or a move are skipped, so pointRows_[k] keeps the table
            // row of the k-th point.
            pointRows_.push_back(r);
        }
    }
    auto *x = qobject_cast<QValueAxis *>(t06cht->chart()->axes(Qt::Horizontal).value(0));
    auto *y = qobject_cast<QValueAxis *>(t06cht->chart()->axes(Qt::Vertical).value(0));
    y->setTitleText(h >= 0 ? horizons_[size_t(h)].text + QStringLiteral("変動") : QString());
    if (points.isEmpty()) {
        fit(x, 0, 0);
        fit(y, 0, 0);
    } else {
        // The x and y extremes are looked for separately, since the leftmost point is not
        // necessarily the lowest.
        auto [left, right] = std::minmax_element(points.begin(), points.end(),
                                                 [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); });
        auto [low, high] = std::minmax_element(points.begin(), points.end(),
                                               [](const QPointF &a, const QPointF &b) { return a.y() < b.y(); });
        fit(x, left->x(), right->x());
        fit(y, low->y(), high->y());
    }
    // All points are replaced in one call, which repaints once rather than once per point.
    t06ser->replace(points);
}

bool ReactionDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Only the viewport's events are looked at, and every event still passes on to
    // QDialog::eventFilter, so none is consumed here.
    if (watched == t06cht->viewport()) {
        if (event->type() == QEvent::MouseMove)
            showPointAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        else if (event->type() == QEvent::Leave)
            QToolTip::hideText();
    }
    return QDialog::eventFilter(watched, event);
}

void ReactionDialog::showPointAt(const QPoint &pos)
{
    QChart *chart = t06cht->chart();
    // Maps the viewport pixel to scene coordinates and then to chart coordinates; mapToValue then
    // gives data coordinates on the series' axes.
    const QPointF inChart = chart->mapFromScene(t06cht->mapToScene(pos));
    const QRectF area = chart->plotArea();
    auto *x = qobject_cast<QValueAxis *>(chart->axes(Qt::Horizontal).value(0));
    auto *y = qobject_cast<QValueAxis *>(chart->axes(Qt::Vertical).value(0));
    qsizetype k = -1;
    if (x && y) { // a marker at the plot's edge reaches past it
        // Pixels per data unit on each axis: a plot area 400 pixels wide over x from -10 to 10
        // gives 20. pointUnder receives this scale with a radius of 4.5 pixels, half a marker.
        const QPointF scale(area.width() / (x->max() - x->min()), area.height() / (y->max() - y->min()));
        k = Reaction::pointUnder(t06ser->points(), chart->mapToValue(inChart, t06ser), scale, kPointSize / 2.0);
    }
    if (k < 0)
        QToolTip::hideText();
    else
        QToolTip::showText(t06cht->viewport()->mapToGlobal(pos), pointText(t06ser->at(k)), t06cht->viewport());
}

// The releases at the point, one line each, with their values.
QString ReactionDialog::pointText(const QPointF &point) const
{
    const int h = t05hzC->currentIndex();
    QStringList lines;
    // Every point equal to the hovered point gives a line, so releases with the same surprise and
    // the same move each get one line; k is also kept within pointRows_.
    for (int k = 0; k < t06ser->count() && k < int(pointRows_.size()); ++k) {
        if (t06ser->at(k) != point)
            continue;
        const Reaction::Row &row = rows()[size_t(pointRows_[size_t(k)])];
        // match sets surprise only when rv and ev are both present, and a point exists only where
        // surprise and the move are set, so these rows carry all four values.
        lines << QStringLiteral("%1  ｻﾌﾟﾗｲｽﾞ %2  %3変動 %4  (結果値 %5 期待値 %6)")
                     .arg(Reaction::timeText(row.minute))
                     .arg(*row.surprise)
                     .arg(horizons_[size_t(h)].text)
                     .arg(*row.moves[size_t(h)])
                     .arg(*row.rv)
                     .arg(*row.ev);
    }
    return lines.join(QLatin1Char('\n'));
}

void ReactionDialog::exportTable()
{
    // The path comes from the current directory and csvnm_, and mkpath creates any missing
    // folders. Because the handler runs through boundary_, a failing write ends it before the
    // message is shown.
    const QString path = Reaction::exportPath(QDir::currentPath(), csvnm_);
    QDir().mkpath(QFileInfo(path).path()); // one that cannot be made fails with the file's own reason
    TextFileOutput::write(path, Reaction::exportText(rows(), horizons_));
    Boxes::current().message(QDir::toNativeSeparators(path) + QStringLiteral(" に反応表を書出しました"));
}
