/*
 * Copies the options between Settings and the plain values that the controls hold.
 */
#include "options/OptionsValues.h"

namespace zorvane {

OptionsValues OptionsValues::fromSettings(const Settings& settings)
{
    OptionsValues values;
    values.compareWindowVertical = settings.compareWindowVertical;
    // Skipping empty text leaves the member's default, InitialFileTypes, in place.
    if (!settings.textFileTypes.isEmpty())
        values.textFileTypes = settings.textFileTypes;
    values.defaultDirectory1 = settings.defaultDirectory1;
    values.defaultDirectory2 = settings.defaultDirectory2;
    return values;
}

void OptionsValues::applyTo(Settings& settings) const
{
    settings.compareWindowVertical = compareWindowVertical;
    // Empty text is stored as it is; fromSettings turns it into the initial patterns on the next
    // load.
    settings.textFileTypes = textFileTypes;
    settings.defaultDirectory1 = defaultDirectory1;
    settings.defaultDirectory2 = defaultDirectory2;
}

} // namespace zorvane
