/*
 * A closed box opens a quiet period; a later loss of activation marks the user away, which a
 * return reads once.
 */
#include "ActivationReturn.h"
#include <utility>

void ActivationReturn::boxClosed(qint64 now)
{
    quietUntil_ = now + kQuietMs;
}

void ActivationReturn::activationLeft(qint64 now, bool boxOpen)
{
    if (!boxOpen && now >= quietUntil_)
        away_ = true;
}

bool ActivationReturn::isReturnOfTheUser(bool boxOpen)
{
    if (boxOpen)
        return false;
    // Reading the flag clears it, so only the first activation after an away counts.
    return std::exchange(away_, false);
}
