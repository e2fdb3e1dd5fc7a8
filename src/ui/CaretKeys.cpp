/*
 * Looks a key event up in a table whose rows pair a caret motion with two standard keys, one that
 * moves and one that selects. Rows are tried in order and the first match wins: the row supplies
 * the motion and the vertical flag, and the key that matched decides the select flag.
 */
#include "ui/CaretKeys.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace zorvane {

std::optional<CaretKey> caretKeyFor(const QKeyEvent& event)
{
    struct Binding
    {
        QKeySequence::StandardKey move;
        QKeySequence::StandardKey select;
        CaretMotion motion;
        // True for the line and page rows only; the document rows also change line but land at a
        // fixed end, so no column is kept.
        bool vertical;
    };
    static const Binding bindings[] = {
        {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar,
         CaretMotion::PreviousChar, false},
        {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, CaretMotion::NextChar, false},
        {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord,
         CaretMotion::PreviousWord, false},
        {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord, CaretMotion::NextWord, false},
        {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine,
         CaretMotion::PreviousLine, true},
        {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, CaretMotion::NextLine, true},
        {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage,
         CaretMotion::PreviousPage, true},
        {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, CaretMotion::NextPage, true},
        {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, CaretMotion::StartOfLine,
         false},
        {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, CaretMotion::EndOfLine,
         false},
        {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument,
         CaretMotion::StartOfText, false},
        {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument,
         CaretMotion::EndOfText, false},
    };
    for (const Binding& binding : bindings) {
        // Qt compares the event with the platform's own bindings, so no key codes appear here.
        const bool move = event.matches(binding.move);
        // Where Shift+Right is bound to SelectNextChar, move is false and the result is {NextChar,
        // true, false}.
        if (move || event.matches(binding.select))
            return CaretKey{binding.motion, !move, binding.vertical};
    }
    return std::nullopt;
}

} // namespace zorvane
