#pragma once
#include <QString>

class Dataset;

// The chart and the reaction table set the current FX instrument beside the
// current indicator: with an empty list there is nothing to set beside.
namespace ChartSubjects {

// What the user is told when the FX list or the indicator list is empty;
// empty when both have a current row.
QString missing(const Dataset &fxList, const Dataset &indicatorList);

} // namespace ChartSubjects
