#pragma once
#include "compare/CompareResult.h"
namespace zorvane {
CompareResult CompareTexts(const QString& text1, const QString& text2);
}
