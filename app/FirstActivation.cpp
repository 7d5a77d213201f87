// The first activation of the window: connect, make the day's copy of the
// database (or offer an empty one the dictionary), create the missing tables,
// fill the pages, put the focus into the indicator name field and load the
// browser list.
#include "DatabaseStart.h"
#include "Panel.h"
#include "VostrelF.h"
#include "indicators/LocalDate.h"
#include <QLineEdit>
#include <QTabWidget>

void TVostrelF::FormActivate(QObject *)
{
    if (A00P->caption() != QLatin1String("A00P"))
        return;
    DatabaseStart::open(*this, LocalDate::date());
    createPriceIndex();
    uda(1);
    udb(1);
    pc->setCurrentWidget(ats);
    a102knE->setFocus();
    uqWeb(1);
}
