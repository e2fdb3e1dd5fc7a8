#include "ui/PaneFont.h"
#include "support/TestText.h"

#include <QFontDialog>
#include <QFontInfo>

#include <gtest/gtest.h>

using namespace zorvane;

// The font dialog starts on the family the panes draw, also where the stored name is not
// installed (the default Courier New) and the system draws another in its place.
TEST(PaneFontTest, TheFontDialogStartsOnTheFontInUse)
{
    // Whether the family drawn has an italic face for the dialog to select.
    const std::pair<const char*, bool> cases[] = {
        {"Courier New", true},
        {"DejaVu Sans Mono", true},
        {"No Such Font Anywhere", false},
    };
    for (const auto& [name, hasItalic] : cases) {
        SCOPED_TRACE(name);
        DisplayFont stored;
        stored.name = S(name);
        stored.size = 13;
        stored.italic = true;
        const QFontInfo drawn(PaneFont::toQFont(stored));
        QFontDialog dialog;
        dialog.setCurrentFont(PaneFont::inUse(stored));
        const QFont shown = dialog.currentFont();
        EXPECT_EQ(shown.family(), drawn.family());
        EXPECT_EQ(shown.pointSize(), 13);
        if (hasItalic) {
            EXPECT_TRUE(shown.italic());
        }
    }
}
