/*
 * Checks how reading colours are derived from a palette. Each case builds a palette from a base
 * and a text colour, asks isDarkPalette which kind it is, then examines what readingColours
 * returns. Light palettes are held to exact colours, dark ones to hue and contrast limits. Those
 * limits rest on contrastRatio, which the last test pins to known values.
 */
#include "ui/ReadingColours.h"

#include <gtest/gtest.h>

using namespace zorvane;

namespace {

QPalette Palette(QColor base, QColor text)
{
    QPalette palette;
    // Setting a role without a group sets it for active, inactive and disabled alike.
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, text);
    return palette;
}

struct Theme
{
    const char* name;
    QColor base;
    QColor text;
};

// Dark palettes users run: Fusion's usual dark recipe, Breeze Dark, Adwaita dark, an editor's.
const Theme kDarkThemes[] = {
    {"fusion_dark", QColor(0x19, 0x19, 0x19), Qt::white},
    {"breeze_dark", QColor(0x23, 0x26, 0x29), QColor(0xfc, 0xfc, 0xfc)},
    {"adwaita_dark", QColor(0x2d, 0x2d, 0x2d), QColor(0xee, 0xee, 0xec)},
    {"editor_dark", QColor(0x1e, 0x1e, 0x1e), QColor(0xd4, 0xd4, 0xd4)},
    {"black", Qt::black, Qt::white},
};

TEST(ReadingColours, LightPalettesKeepTheProgramsColours)
{
    // The off-white pair shows that file 1 follows the palette's base while file 2 stays the same
    // fixed grey.
    for (const QPalette& palette : {Palette(Qt::white, Qt::black),
                                    Palette(QColor(0xf5, 0xf5, 0xf5), QColor(0x20, 0x20, 0x20))}) {
        EXPECT_FALSE(isDarkPalette(palette));
        const ReadingColours colours = readingColours(palette);
        EXPECT_EQ(colours.unmatched, QColor(255, 0, 0));
        EXPECT_EQ(colours.file1Background, palette.color(QPalette::Base));
        EXPECT_EQ(colours.file2Background, QColor(0xE0, 0xE0, 0xE0));
    }
}

TEST(ReadingColours, DarkPalettesGetReadableRedAndADistinctFile2)
{
    for (const Theme& theme : kDarkThemes) {
        SCOPED_TRACE(theme.name);
        const QPalette palette = Palette(theme.base, theme.text);
        ASSERT_TRUE(isDarkPalette(palette));
        const ReadingColours colours = readingColours(palette);
        EXPECT_EQ(colours.file1Background, theme.base);

        // unmatched text stays red, and readable on both panes.
        EXPECT_EQ(colours.unmatched.hslHue(), 0);
        // Lightening keeps HSL saturation: (255, 128, 128) still has hue 0 and saturation 255, so
        // a paler red passes, but a greyish one fails.
        EXPECT_GE(colours.unmatched.hslSaturation(), 200);
        EXPECT_GE(contrastRatio(colours.unmatched, colours.file1Background), 4.5);
        EXPECT_GE(contrastRatio(colours.unmatched, colours.file2Background), 4.5);

        // File 2 stays visibly apart from file 1, as light grey stands apart from white, lighter
        // rather than darker, and its ordinary text stays readable.
        const double lightGreyApart = contrastRatio(Qt::white, QColor(0xE0, 0xE0, 0xE0));
        // White against this grey gives about 1.32, so the floor is about 1.28.
        EXPECT_GE(contrastRatio(colours.file1Background, colours.file2Background),
                  lightGreyApart * 0.97);
        // The ratio doesn't tell which colour is lighter, so a darker file 2 could pass the check
        // above.
        EXPECT_GT(colours.file2Background.lightness(), colours.file1Background.lightness());
        // Limits how far file 2 may be lightened to stand apart.
        EXPECT_GE(contrastRatio(theme.text, colours.file2Background), 7.0);
    }
}

TEST(ReadingColours, ContrastRatioMatchesTheKnownValues)
{
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 0.01);
    EXPECT_NEAR(contrastRatio(Qt::white, Qt::white), 1.0, 0.001);
    EXPECT_NEAR(contrastRatio(QColor(255, 0, 0), Qt::white), 4.0, 0.01);
    // Just short of the 4.5 limit, hence the narrow tolerance.
    EXPECT_NEAR(contrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
}

} // namespace
