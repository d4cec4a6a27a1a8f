#pragma once
#include "output/sheet.h"

class QPrinter;

namespace tonvera {

/// Prints the sheet as one job on `printer`, in "Lucida Console" 8 pt (or a monospace face of
/// that size), placed by the printer text device's rules. Throws CommandError when the printer
/// cannot be opened (no job is started then), when a page or the job cannot be finished, and
/// when the print system refuses the job or holds it in a stopped queue, naming the printer and
/// the print system's reason. A printout to a file (the printer's output file
/// name set) is written as the exported sheet is: whole or not at all, and a failure to write
/// it throws CommandError naming the file and the system's reason.
void printSheet(QPrinter& printer, const SheetLines& lines);

} // namespace tonvera
