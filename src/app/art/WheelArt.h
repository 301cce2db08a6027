#pragma once
// The prize wheel's pictures: "spin/wheel" (one coloured slice per piece of the settings'
// SpinWheelPieces, piece 1 centred at the top, a gold rim with studs) and "spin/pointer"
// (the red marker above the wheel that points down at the winning piece).
void RegisterWheelArt();
