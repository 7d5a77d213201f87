#include "TakenLines.h"
#include "CsvFile.h"

namespace {

constexpr size_t kLinesPerBatch = 4096;
// Batches taken ahead of the one being stored, at most: the memory held
// stays a few batches whatever the file's length.
constexpr size_t kBatches = 4;

} // namespace

TakenLines::TakenLines(CsvFile::LineReader &reader, const PriceForm::Recognised &format)
    : reader_(reader), format_(format)
{
    for (size_t k = 0; k < kBatches; ++k) {
        batches_.push_back(std::make_unique<Batch>());
        batches_.back()->lines.reserve(kLinesPerBatch);
        empty_.push_back(batches_.back().get());
    }
    thread_ = std::thread([this] { take(); });
}

TakenLines::~TakenLines()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

const TakenLines::Batch *TakenLines::next()
{
    std::unique_lock<std::mutex> lock(mutex_);
    if (held_) {
        empty_.push_back(held_);
        held_ = nullptr;
        changed_.notify_all();
    }
    changed_.wait(lock, [this] { return !ready_.empty() || finished_; });
    if (!ready_.empty()) {
        held_ = ready_.front();
        ready_.pop_front();
        return held_;
    }
    if (error_)
        std::rethrow_exception(error_);
    return nullptr;
}

// The thread's work: every line of the file, or until the caller stops.
void TakenLines::take()
{
    try {
        CsvSplit::Fields fields;
        PriceLine::SlotViews views;
        QStringView line;
        Batch *batch = emptyBatch();
        for (qsizetype k = 0; batch && reader_.next(line); ++k) {
            PriceForm::split(format_.form, line, fields);
            if (fields.isEmpty())
                continue;
            if (k == format_.header)
                fill(*batch, k, Kind::Header, views);
            else if (!PriceForm::take(format_.form, fields.data(), fields.size(), views))
                fill(*batch, k, Kind::Refused, views);
            else
                fill(*batch, k, Kind::Taken, views);
            if (batch->lines.size() == kLinesPerBatch) {
                hand(batch);
                batch = emptyBatch();
            }
        }
        if (batch)
            hand(batch);
    } catch (...) {
        const std::lock_guard<std::mutex> lock(mutex_);
        error_ = std::current_exception();
    }
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        finished_ = true;
    }
    changed_.notify_all();
}

// The line into the batch; a taken line's slots are copied into the batch's
// room, and viewed once the batch is full and its room moves no more.
void TakenLines::fill(Batch &batch, qsizetype number, Kind kind, const PriceLine::SlotViews &views)
{
    Line line{number, kind, {}, {}};
    if (kind == Kind::Taken) {
        for (int k = 0; k < PriceLine::kSlotCount; ++k) {
            const QStringView slot = views.data()[k];
            line.lengths[size_t(k)] = slot.size();
            batch.text.append(slot.utf16(), size_t(slot.size()));
        }
    }
    batch.lines.push_back(line);
}

// An empty batch to fill, waiting for one; nullptr when the caller stops.
TakenLines::Batch *TakenLines::emptyBatch()
{
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !empty_.empty() || stop_; });
    if (stop_)
        return nullptr;
    Batch *batch = empty_.back();
    empty_.pop_back();
    batch->lines.clear();
    batch->text.clear();
    return batch;
}

void TakenLines::hand(Batch *batch)
{
    const char16_t *text = batch->text.data();
    for (Line &line : batch->lines) {
        for (size_t k = 0; line.kind == Kind::Taken && k < line.slotTexts.size(); ++k) {
            line.slotTexts[k] = line.lengths[k] ? QStringView(text, line.lengths[k]) : QStringView();
            text += line.lengths[k];
        }
    }
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        ready_.push_back(batch);
    }
    changed_.notify_all();
}
