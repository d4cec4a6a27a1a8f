#pragma once
// What the print system answered to the job just handed over. Qt's CUPS engine submits the job
// inside QPainter::end() and drops the answer, so a queue that refuses the job would pass as
// printed; libcups keeps the last answer for the thread that asked, which is this one.

#include <QString>

namespace tonvera {

/// Throws CommandError naming `printer` and CUPS's reason when the job just submitted on this
/// thread did not reach the queue, or reached a stopped queue where it only waits.
void checkJobQueued(const QString& printer);

} // namespace tonvera
