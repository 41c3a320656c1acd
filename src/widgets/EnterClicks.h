#pragma once
// Enter (and the keypad's Enter) on a focused button clicks it, as Space does. Qt's buttons
// outside a dialog take only Space, which few users know.
class QAbstractButton;

namespace vireo
{

void clickOnEnter(QAbstractButton &button);

} // namespace vireo
