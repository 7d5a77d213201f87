#pragma once
#include "CsvSplit.h"
#include "PriceForm.h"
#include "PriceLine.h"
#include <QStringView>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace CsvFile {
class LineReader;
}

// The lines of one FX price file read, split and taken on a thread of their
// own, a batch at a time, while the caller stores the batch before: the
// taking of some lines and the storing of others go side by side. Lines
// without fields give nothing; every other line comes, in file order, as a
// header, a line its form refuses, or its slots 14 to 28.
//
//   TakenLines taken(reader, format);
//   while (const TakenLines::Batch *batch = taken.next())
//       for (const TakenLines::Line &line : batch->lines) ...
//
// The reader is the feed's until it goes; it stops the thread then, also
// when the caller leaves early.
class TakenLines {
public:
    enum class Kind { Header, Refused, Taken };

    struct Line {
        qsizetype number; // its index in the file, 0 for the first line
        Kind kind;
        // The slots of a taken line, valid while its batch is held.
        std::array<QStringView, PriceLine::kSlotCount> slotTexts;
        // Their lengths, while the batch is filled: the texts lie one after
        // another in the batch's room, line after line.
        std::array<qsizetype, PriceLine::kSlotCount> lengths;
    };

    struct Batch {
        std::vector<Line> lines;
        std::u16string text; // the room of the slots' texts
    };

    TakenLines(CsvFile::LineReader &reader, const PriceForm::Recognised &format);
    ~TakenLines();
    TakenLines(const TakenLines &) = delete;
    TakenLines &operator=(const TakenLines &) = delete;

    // The next batch, waiting for it; nullptr after the last. The batch of
    // the call before is no longer valid: its room serves again. Raises what
    // reading the file raised (FileError).
    const Batch *next();

private:
    void take();
    void fill(Batch &batch, qsizetype number, Kind kind, const PriceLine::SlotViews &views);
    Batch *emptyBatch();
    void hand(Batch *batch);

    CsvFile::LineReader &reader_;
    const PriceForm::Recognised format_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Batch *> ready_;
    std::vector<Batch *> empty_;
    Batch *held_ = nullptr; // the caller's
    std::vector<std::unique_ptr<Batch>> batches_;
    bool finished_ = false; // the thread has handed its last batch
    bool stop_ = false;     // the caller wants no more
    std::exception_ptr error_;
    std::thread thread_;
};
