/*
 * Copies the FieldMap columns of a grid's table into grid columns, dropping the entry data; an
 * unknown grid gives an empty list.
 */
#include "GridColumns.h"
#include "FieldMap.h"

namespace GridColumns {

std::vector<GridColumn> of(const QString &gridName)
{
    std::vector<GridColumn> columns;
    for (const FieldMap::Field &f : FieldMap::ofTable(FieldMap::tableOfGrid(gridName)))
        columns.push_back({f.column, f.title, f.alignment, f.namesFile});
    return columns;
}

} // namespace GridColumns
