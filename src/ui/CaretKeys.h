#pragma once

#include <optional>

class QKeyEvent;

namespace zorvane {

// Where a key moves the caret of a read-only text.
enum class CaretMotion {
    PreviousChar,
    NextChar,
    PreviousWord,
    NextWord,
    PreviousLine,
    NextLine,
    PreviousPage,
    NextPage,
    StartOfLine,
    EndOfLine,
    StartOfText,
    EndOfText
};

// A key that moves the caret: where to, whether it extends the selection, and whether it moves
// up or down (which keeps the caret's column).
struct CaretKey
{
    CaretMotion motion;
    bool select = false;
    bool vertical = false;
};

// The caret move the platform binds to the key pressed, if any.
std::optional<CaretKey> caretKeyFor(const QKeyEvent& event);

} // namespace zorvane
