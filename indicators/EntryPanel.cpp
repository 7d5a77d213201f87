// The entry panel: reset, new release, correction, and registration.
#include "app/Panel.h"
#include "app/VostrelF.h"
#include "store/Tdm.h"
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace {
// The mode label texts that a114rgBClick and showListIndicator compare to choose between
// registration and correction.
const QString kNewMode = QStringLiteral("新規");
const QString kCorrectionMode = QStringLiteral("修正");

const std::vector<FieldMap::Field> &releaseFields()
{
    return FieldMap::ofTable(QStringLiteral("AINDX"));
}

// A field whose entry is None never matches, even when None is among the kinds.
bool isOf(const FieldMap::Field &field, std::initializer_list<FieldMap::Entry> kinds)
{
    return field.entry != FieldMap::Entry::None && std::find(kinds.begin(), kinds.end(), field.entry) != kinds.end();
}
} // namespace

// Copies each matching field's column from the current release row of qe2 into its entry field.
void TVostrelF::showRelease(std::initializer_list<FieldMap::Entry> kinds)
{
    const Dataset &qe2 = *dm().qe2;
    for (const FieldMap::Field &field : releaseFields())
        if (isOf(field, kinds))
            findChild<QLineEdit *>(field.entryField)->setText(qe2.text(field.column));
}

void TVostrelF::clearRelease(std::initializer_list<FieldMap::Entry> kinds)
{
    for (const FieldMap::Field &field : releaseFields())
        if (isOf(field, kinds))
            findChild<QLineEdit *>(field.entryField)->clear();
}

// Only fields with a positive slot are copied into sa. uqe2 calls this after clearing the slots
// and filling 11 to 13.
void TVostrelF::fillReleaseSlots()
{
    for (const FieldMap::Field &field : releaseFields())
        if (field.slot > 0)
            sa[field.slot] = findChild<QLineEdit *>(field.entryField)->text();
}

// 1 resets the panel and reloads the indicator list; 2 returns to new mode, keeping the current
// release's date and time; 3 starts a correction of the current release with its row number CNT.
void TVostrelF::uda(int id)
{
    using FieldMap::Entry;
    switch (id) {
    case 1: {
        A00P->setCaption(QString()); // the first activation runs once
        a00gdL->clear();
        a105modL->setText(kNewMode);
        a117cnL->clear();
        a102knE->clear();
        clearRelease({Entry::DateTime, Entry::Value});
        a118iidL->clear();
        uqe1(1);
        showListIndicator();
        break;
    }
    case 2:
        newModeWithoutValues();
        showRelease({Entry::DateTime});
        break;
    case 3:
        a105modL->setText(kCorrectionMode);
        a117cnL->setText(dm().qe2->text(QStringLiteral("CNT")));
        showRelease({Entry::DateTime, Entry::Value});
        a106dyE->setFocus();
        break;
    default:
        break;
    }
}

void TVostrelF::showListIndicator()
{
    const Dataset &qe1 = *dm().qe1;
    const QString iid = qe1.text(QStringLiteral("IID"));
    // Moving to another indicator during a correction drops back to new mode, so the correction
    // cannot write to another indicator's release.
    if (iid != a118iidL->text() && a105modL->text() == kCorrectionMode)
        newModeWithoutValues();
    a102knE->setText(qe1.text(QStringLiteral("RYAK")));
    a118iidL->setText(iid);
    uqe2(1);
}

// Any other mode text registers nothing.
void TVostrelF::a114rgBClick(QObject *)
{
    const QString mode = a105modL->text();
    if (mode == kNewMode)
        uqe2(2);
    else if (mode == kCorrectionMode)
        uqe2(3);
}

void TVostrelF::a114rgBKeyDown(QObject *, int &Key, Qt::KeyboardModifiers)
{
    // Esc moves focus back one field. Setting Key to 0 keeps the button from handling it too.
    if (Key == Qt::Key_Escape) {
        focusNextPrevChild(false);
        Key = 0;
    }
}

void TVostrelF::newModeWithoutValues()
{
    a105modL->setText(kNewMode);
    clearRelease({FieldMap::Entry::Value});
}
