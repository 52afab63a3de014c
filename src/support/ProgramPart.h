#pragma once
// Parts of the program built as libraries of their own (QUILLONPDF.so, QUILLONXLSX.so) and loaded
// from the program's directory the first time they are needed, so that the libraries they bring
// (qpdf, libxlsxwriter and what those load) cost nothing at a start that does not use them.

#include <QString>

namespace quillon {

// The entry point symbol of the part library (a file name beside the running program, never a
// path from the environment or the command line), loaded once and kept loaded; nullptr with the
// loader's reason in *error when the library or the symbol cannot be found.
void* ProgramPartSymbol(const QString& library, const char* symbol, QString* error);

}  // namespace quillon
