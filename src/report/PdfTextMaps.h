#pragma once
// The repair of the text maps of the PDF files the reports write.

#include <QByteArray>

namespace quillon {

// Qt's PDF writer names the glyph of the blank U+0009 in the text maps (ToUnicode) of the fonts it
// embeds: its font engine draws a tab with the blank's glyph, and the map keeps the lowest code
// that reaches a glyph. Readers that go by the map then read every blank as a tab. The writer
// leaves those maps uncompressed, so each entry that names U+0009 is set to U+0020 in place, at
// the same length, and every offset of the file stays valid. Returns the entries changed.
int RepairPdfBlankGlyphs(QByteArray& pdf);

}  // namespace quillon
