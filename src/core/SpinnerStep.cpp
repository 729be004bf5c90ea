#include "core/SpinnerStep.h"

#include "core/CheckedMath.h"
#include "core/InputBounds.h"
#include "core/NumberText.h"

namespace SpinnerStep {

QString Step(const QString& text, long double step, Direction direction, LowerBound bound) {
    const long double v = NumberText::StrToFloat(text);
    if (direction == Direction::Up) {
        const long double up = Checked::add(v, step);
        return up > InputBounds::MaxRate ? text : NumberText::FloatToStr(up);
    }
    if (bound == LowerBound::AboveStep && !(v > step))
        return text;
    const long double down = Checked::sub(v, step);
    return down < -InputBounds::MaxRate ? text : NumberText::FloatToStr(down);
}

bool RebuildWanted(const QString& creditor, const QString& tip, const QString& summCred,
                   const QString& srok0, const QString& procent0) {
    return !creditor.isEmpty() && !tip.isEmpty() && !summCred.isEmpty() && !srok0.isEmpty() &&
           !procent0.isEmpty() && procent0 != QStringLiteral("0.00");
}

} // namespace SpinnerStep
