#pragma once
// Framework setters for one coordinate of a transform or one channel of a sprite colour.

class SpriteRenderer;
class Transform;

class OrvGameUtils {
 public:
  // Replaces the local y, keeping x and z.
  static void SetLocalPositionY(Transform& xtran, float posY);
  // Replaces the local y scale, keeping x and z.
  static void SetScaleY(Transform& xtran, float scaleY);
  // Replaces the alpha of the sprite's colour, keeping red, green and blue.
  static void SetAlpha(SpriteRenderer& renderer, float alpha);
};
