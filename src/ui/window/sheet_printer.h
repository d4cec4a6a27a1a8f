#pragma once
#include "output/sheet.h"

class QPrinter;

namespace tonvera {

/// Prints the sheet as one job on `printer`, in "Lucida Console" 8 pt (or a monospace face of
/// that size), placed by the printer text device's rules. Throws CommandError when the printer
/// cannot be opened; no job is started then.
void printSheet(QPrinter& printer, const SheetLines& lines);

} // namespace tonvera
