/*
 * Presents a Dataset as a Qt table: each column maps to a field index of the query, from the
 * listed columns or, when none are listed, from all fields of the open query. The model keeps its
 * own row count and marker row, and changes them only between the begin and end calls that the
 * query's signals trigger. The vertical header shows the edit state only on the marker row. Cells
 * are read through textAt and written through setFieldText, and only on the query's current row.
 */
#include "DatasetModel.h"
#include "exchange/CsvFileName.h"
#include "store/ColumnKind.h"
#include "store/Dataset.h"

DatasetModel::DatasetModel(Dataset *dataset, QObject *parent)
    : QAbstractTableModel(parent), dataset_(dataset)
{
    if (!dataset)
        return;
    // The query tells what changed after the fact; the model keeps its own
    // row count, so the views always hear of a change before they see it.
    connect(dataset, &Dataset::opened, this, [this] {
        // Once the first fetched rows have already reset and mapped the model (see rowsFetched),
        // opened would only reset the views a second time.
        if (!mapped_)
            reset();
    });
    connect(dataset, &Dataset::closed, this, &DatasetModel::reset);
    connect(dataset, &Dataset::rowsFetched, this, &DatasetModel::rowsFetched);
    connect(dataset, &Dataset::rowsReplaced, this, &DatasetModel::reset);
    connect(dataset, &Dataset::rowInserted, this, &DatasetModel::rowInserted);
    connect(dataset, &Dataset::rowRemoved, this, &DatasetModel::rowRemoved);
    connect(dataset, &Dataset::rowChanged, this, &DatasetModel::rowChanged);
    connect(dataset, &Dataset::currentChanged, this, &DatasetModel::markerMoved);
    connect(dataset, &Dataset::stateChanged, this, &DatasetModel::markerMoved);
    // The data module may go before the grids: nothing is read after that.
    connect(dataset, &QObject::destroyed, this, [this] {
        // With every field at -1 and markerRow_ at -1, data, flags, setData, headerData and
        // canFetchMore all return before touching the query; the titles stay.
        beginResetModel();
        mapped_ = false;
        rows_ = 0;
        fields_.assign(columns_.size(), -1);
        markerRow_ = -1;
        endResetModel();
    });
    reset();
}

void DatasetModel::setColumns(std::vector<GridColumn> columns)
{
    listed_ = std::move(columns);
    reset();
}

void DatasetModel::reset()
{
    beginResetModel();
    mapFields();
    rows_ = mapped_ ? dataset_->rowCount() : 0;
    markerRow_ = mapped_ ? dataset_->currentRow() : -1;
    endResetModel();
}

void DatasetModel::mapFields()
{
    const bool open = dataset_ && dataset_->isOpen();
    mapped_ = open;
    columns_ = listed_;
    // With no listed columns, an open query shows each of its fields under its own name, in field
    // order.
    if (columns_.empty() && open)
        for (int f = 0; f < dataset_->fieldCount(); ++f)
            columns_.push_back({dataset_->fieldName(f), QString(), {}});
    fields_.clear();
    for (const GridColumn &column : columns_)
        fields_.push_back(open ? dataset_->fieldIndex(column.field) : -1);
}

QString DatasetModel::title(int column) const
{
    const GridColumn &c = columns_.at(size_t(column));
    // An empty title falls back to the field name.
    return c.title.isEmpty() ? c.field : c.title;
}

int DatasetModel::fieldOf(int column) const
{
    if (column < 0 || column >= int(fields_.size()) || !dataset_)
        return -1;
    return fields_[size_t(column)];
}

bool DatasetModel::acceptsText(int column, const QString &text) const
{
    const int field = fieldOf(column);
    // A column without a field takes any text.
    if (field < 0)
        return true;
    // A column that names a file also needs CsvFileName::refusal to return an empty text.
    return dataset_->acceptsFieldText(field, text)
           && (!columns_[size_t(column)].namesFile || CsvFileName::refusal(text).isEmpty());
}

// Runs the same two checks in the same order, the field first, through their checking forms; it is
// meant for text that acceptsText refused.
void DatasetModel::checkText(int column, const QString &text) const
{
    const int field = fieldOf(column);
    if (field < 0)
        return;
    dataset_->checkFieldText(field, text);
    if (columns_[size_t(column)].namesFile)
        CsvFileName::checked(text);
}

int DatasetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int DatasetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

bool DatasetModel::isNumeric(int field) const
{
    return ColumnKind::isNumber(ColumnKind::of(dataset_->declaredType(field)));
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    const int field = fieldOf(index.column());
    if (field < 0 || index.row() >= rows_)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return dataset_->textAt(index.row(), field);
    case Qt::TextAlignmentRole: {
        Qt::Alignment horizontal = columns_[size_t(index.column())].alignment;
        // Without a column alignment, numbers go right and everything else left; vertical centring
        // is always added.
        if (!horizontal)
            horizontal = isNumeric(field) ? Qt::AlignRight : Qt::AlignLeft;
        return QVariant::fromValue(horizontal | Qt::AlignVCenter);
    }
    default:
        return QVariant();
    }
}

QString DatasetModel::marker(int state)
{
    switch (Dataset::State(state)) {
    case Dataset::State::Edit: return QStringLiteral("I");
    case Dataset::State::Insert: return QStringLiteral("*");
    default: return QStringLiteral("▶");
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < int(columns_.size()) ? title(section) : QVariant();
    // Only the marker row carries text; every other row gets an empty string.
    if (dataset_ && section == markerRow_)
        return marker(int(dataset_->state()));
    return QString();
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int field = fieldOf(index.column());
    if (field >= 0 && dataset_->isEditable() && dataset_->isFieldWritable(field))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool DatasetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const int field = fieldOf(index.column());
    // Edits of any row but the query's current one are refused.
    if (role != Qt::EditRole || field < 0 || index.row() != dataset_->currentRow())
        return false;
    dataset_->setFieldText(field, value.toString());
    return true;
}

bool DatasetModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && mapped_ && dataset_ && dataset_->canFetchMore();
}

void DatasetModel::fetchMore(const QModelIndex &parent)
{
    if (canFetchMore(parent))
        dataset_->fetchMore();
}

void DatasetModel::rowsFetched(int, int last)
{
    // When the query is not yet mapped, reset maps it and takes the row count from the query.
    if (!mapped_) { // the first rows of a query being opened
        reset();
        return;
    }
    // Rows already counted are skipped. With rows_ at 50 and last at 99, rows 50 to 99 are
    // inserted and rows_ becomes 100.
    if (last < rows_)
        return;
    beginInsertRows(QModelIndex(), rows_, last);
    rows_ = last + 1;
    endInsertRows();
}

void DatasetModel::rowInserted(int row)
{
    beginInsertRows(QModelIndex(), row, row);
    ++rows_;
    // An insert at or above the marker pushes it down: with the marker at 3, an insert at 3 moves
    // it to 4.
    if (markerRow_ >= row)
        ++markerRow_;
    endInsertRows();
}

void DatasetModel::rowRemoved(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
    --rows_;
    // A removed marker row leaves no marker until markerMoved reads the current row again.
    if (markerRow_ == row)
        markerRow_ = -1;
    else if (markerRow_ > row)
        --markerRow_;
    endRemoveRows();
}

void DatasetModel::rowChanged(int row)
{
    if (row < 0 || row >= rows_ || columns_.empty())
        return;
    emit dataChanged(index(row, 0), index(row, int(columns_.size()) - 1));
}

void DatasetModel::markerMoved()
{
    if (!mapped_)
        return;
    // The old and the new marker sections are both repainted; a section outside the row count is
    // skipped.
    const int previous = markerRow_;
    markerRow_ = dataset_->currentRow();
    if (previous >= 0 && previous < rows_)
        emit headerDataChanged(Qt::Vertical, previous, previous);
    if (markerRow_ >= 0 && markerRow_ < rows_)
        emit headerDataChanged(Qt::Vertical, markerRow_, markerRow_);
}
