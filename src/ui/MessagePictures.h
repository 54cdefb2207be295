#pragma once

#include <QIcon>
#include <QPixmap>

// The pictures of the message dialog, drawn in code so that they stay sharp
// at any device pixel ratio: one 48×48 picture per message kind and the two
// 16×16 button glyphs. Backgrounds are transparent.
namespace MessagePictures {

constexpr int kPictureSize = 48;
constexpr int kGlyphSize = 16;

// Picture of a message kind: 0 warning, 1 error, 2 information,
// 3 confirmation. Any other kind gets a null pixmap.
QPixmap picture(int kind, qreal devicePixelRatio = 1.0);

// Green check mark of the OK and Yes buttons, with a grey one for the
// disabled state.
QIcon checkGlyph(qreal devicePixelRatio = 1.0);

// Red diagonal cross of the No button.
QIcon crossGlyph(qreal devicePixelRatio = 1.0);

}  // namespace MessagePictures
