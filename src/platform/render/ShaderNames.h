#pragma once
// Names of the materials' shaders that the renderer knows (Material::shader). Any other
// name draws as a plain tinted sprite.

#include <string_view>

// Four colour bands "_C1".."_C4" (bottom first) up to "_FillAmount", level with the world
// however the sprite turns; "_ScaleRotate" stretches the levels of a tilted tube.
inline constexpr std::string_view kLiquidShader = "Liquid";
// One cover colour (times the sprite's tint) up to "_FillAmount": the hidden lower layers
// of challenge mode. Honours "_ScaleRotate" like the liquid.
inline constexpr std::string_view kLiquidMaskShader = "LiquidMask";
inline constexpr std::string_view kSpriteShader = "Sprite";
