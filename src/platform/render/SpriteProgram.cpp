/*
 * Builds the GL programs that draw quads and ties them to the Vertex layout. Create picks the GLSL
 * pieces for an EShading, compiles both stages and links them. An attribute's index in kAttributes
 * is what the parts share: it is the attribute's bit in the mask, its location in the linked
 * program and the array that Bind and PointAt set up. To draw, call Bind first, since the uniform
 * setters write to whichever program is current, then PointAt with the vertex buffer bound.
 */
#include "platform/render/SpriteProgram.h"

#include <GLES2/gl2.h>

#include <cstddef>
#include <string>

#include "platform/render/Vertex.h"
#include "platform/services/Log.h"

namespace {

// Plain sprites, lines, UI and text: the texture times the tint, nothing else per pixel.
// Most of the screen is drawn this way, so it carries no more than it needs.
const char* kPlainVertexSource = R"(
attribute vec4 a_posUv;
attribute vec4 a_tint;
uniform vec4 u_projection;
varying vec2 v_uv;
varying vec4 v_tint;
void main() {
  gl_Position = vec4(a_posUv.xy * u_projection.xy + u_projection.zw, 0.0, 1.0);
  v_uv = a_posUv.zw;
  v_tint = a_tint;
}
)";

const char* kPlainFragmentSource = R"(
precision mediump float;
uniform sampler2D u_atlas;
varying vec2 v_uv;
varying vec4 v_tint;
void main() {
  gl_FragColor = texture2D(u_atlas, v_uv) * v_tint;
}
)";

// Glyphs: the page holds how much of each texel the glyph covers; the text's colour
// (premultiplied, as every tint) times that coverage.
const char* kTextFragmentSource = R"(
precision mediump float;
uniform sampler2D u_atlas;
varying vec2 v_uv;
varying vec4 v_tint;
void main() {
  gl_FragColor = texture2D(u_atlas, v_uv).a * v_tint;
}
)";

// Liquids, hidden-layer covers and masked sprites.
const char* kVertexSource = R"(
attribute vec4 a_posUv;
attribute vec4 a_tint;
attribute vec4 a_misc;
attribute vec4 a_maskRect;
attribute vec4 a_flags;
attribute vec4 a_c1;
attribute vec4 a_c2;
attribute vec4 a_c3;
attribute vec4 a_c4;
uniform vec4 u_projection;
varying vec4 v_uvMask;
varying vec4 v_tint;
varying vec4 v_misc;
varying vec4 v_maskRect;
varying vec4 v_c1;
varying vec4 v_c2;
varying vec4 v_c3;
varying vec4 v_c4;
void main() {
  gl_Position = vec4(a_posUv.xy * u_projection.xy + u_projection.zw, 0.0, 1.0);
  v_uvMask = vec4(a_posUv.zw, a_misc.xy);
  v_tint = a_tint;
  v_misc = vec4(a_misc.zw, a_flags.xy);
  v_maskRect = a_maskRect;
  v_c1 = a_c1;
  v_c2 = a_c2;
  v_c3 = a_c3;
  v_c4 = a_c4;
}
)";

// Liquid: the texture is the cavity (alpha) with its round shading (rgb); the point's
// band comes from its level, so the bands stay level with the world while the tube turns.
// The liquid program and the full one share it (after their declarations).
const char* kLiquidFunction = R"(
vec4 Liquid(vec4 shape, float level, float fill) {
  // An empty tube shows nothing at any tilt, whatever the shape factor.
  float inside = clamp((fill - level) * 400.0, 0.0, 1.0) * step(u_bands.x + 0.001, fill);
  float k = clamp(floor((level - u_bands.x) / u_bands.y), 0.0, 3.0);
  vec4 band = k < 0.5 ? v_c1 : (k < 1.5 ? v_c2 : (k < 2.5 ? v_c3 : v_c4));
  float shade = shape.a > 0.0 ? shape.r / shape.a : 1.0;
  vec3 rgb = band.rgb * shade;
  rgb = mix(rgb, vec3(1.0), 0.28 * clamp(1.0 - (fill - level) * 60.0, 0.0, 1.0));
  float a = shape.a * inside * band.a;
  return vec4(rgb * a, a) * v_tint;
}
)";

// A liquid that no mask cuts: most of the full program's pixels, with a quarter fewer
// values to interpolate and one texture read.
const char* kLiquidVertexSource = R"(
attribute vec4 a_posUv;
attribute vec4 a_tint;
attribute vec4 a_misc;
attribute vec4 a_c1;
attribute vec4 a_c2;
attribute vec4 a_c3;
attribute vec4 a_c4;
uniform vec4 u_projection;
varying vec4 v_uvMisc;
varying vec4 v_tint;
varying vec4 v_c1;
varying vec4 v_c2;
varying vec4 v_c3;
varying vec4 v_c4;
void main() {
  gl_Position = vec4(a_posUv.xy * u_projection.xy + u_projection.zw, 0.0, 1.0);
  v_uvMisc = vec4(a_posUv.zw, a_misc.zw);
  v_tint = a_tint;
  v_c1 = a_c1;
  v_c2 = a_c2;
  v_c3 = a_c3;
  v_c4 = a_c4;
}
)";

// Holds declarations only, so that kLiquidFunction can follow it: GLSL ES wants u_bands, v_tint
// and the four band colours declared before the function that reads them.
const char* kLiquidFragmentHead = R"(
precision mediump float;
uniform sampler2D u_atlas;
uniform vec2 u_bands;
varying vec4 v_uvMisc;
varying vec4 v_tint;
varying vec4 v_c1;
varying vec4 v_c2;
varying vec4 v_c3;
varying vec4 v_c4;
)";

// The z and w of v_uvMisc are the point's level and the fill. The surface softens over 1/400 of a
// level: with fill 0.5, a point at 0.4975 has full coverage and one at 0.5 or higher has none. The
// lighter line under the surface fades out over 1/60.
const char* kLiquidFragmentMain = R"(
void main() {
  gl_FragColor = Liquid(texture2D(u_atlas, v_uvMisc.xy), v_uvMisc.z, v_uvMisc.w);
}
)";

// The vertex stage packs two attributes into v_misc: x is the level, y the fill, z the kind and w
// the mask mode. The zw of v_uvMask is where the mask is read in the same atlas page.
const char* kFragmentHead = R"(
precision mediump float;
uniform sampler2D u_atlas;
uniform vec2 u_bands;
uniform vec4 u_cover;
varying vec4 v_uvMask;
varying vec4 v_tint;
varying vec4 v_misc;
varying vec4 v_maskRect;
varying vec4 v_c1;
varying vec4 v_c2;
varying vec4 v_c3;
varying vec4 v_c4;
)";

// Kind and mask mode are whole numbers passed as floats, so they are compared at the halves
// between them. Kind 0 is a sprite, 1 a liquid, 2 a cover. Mask mode 0 skips the mask, 1 keeps
// what it covers, 2 keeps the rest. Outside v_maskRect the coverage is 0, so mode 1 hides the
// pixel and mode 2 leaves it whole.
const char* kFragmentMain = R"(
vec4 Cover(vec4 shape) {
  float inside = clamp((v_misc.y - v_misc.x) * 400.0, 0.0, 1.0);
  float shade = shape.a > 0.0 ? shape.r / shape.a : 1.0;
  float a = shape.a * inside * u_cover.a;
  return vec4(u_cover.rgb * shade * a, a) * v_tint;
}

float MaskCoverage() {
  vec2 at = v_uvMask.zw;
  vec4 r = v_maskRect;
  float within = step(r.x, at.x) * step(at.x, r.z) * step(r.y, at.y) * step(at.y, r.w);
  return texture2D(u_atlas, at).a * within;
}

void main() {
  vec4 texel = texture2D(u_atlas, v_uvMask.xy);
  float kind = v_misc.z;
  vec4 color = kind < 0.5 ? texel * v_tint : (kind < 1.5 ? Liquid(texel, v_misc.x, v_misc.y) : Cover(texel));
  float mask = v_misc.w;
  if (mask > 0.5) {
    float m = MaskCoverage();
    color *= mask < 1.5 ? m : 1.0 - m;
  }
  gl_FragColor = color;
}
)";

// A source in up to three pieces (a shared function between a head and a main); the
// pieces not needed are empty.
using Source = std::array<const char*, 3>;

// Returns 0 after logging when the stage does not compile; otherwise the caller owns the shader
// and has to delete it.
unsigned Compile(unsigned type, const Source& source) {
  const unsigned shader = glCreateShader(type);
  // Null lengths tell GL that each piece ends at its zero byte, so the empty pieces add nothing.
  glShaderSource(shader, static_cast<GLsizei>(source.size()), source.data(), nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::Error("render: shader does not compile: %s", log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// The mask has to match the vertex source: an attribute declared there but missing from the mask
// would get a location of the linker's choosing, which Bind and PointAt would not set up.
struct Sources {
  Source vertex;
  Source fragment;
  unsigned attributes;  // one bit for each of kAttributes the program reads
};

Sources SourcesOf(EShading shading) {
  switch (shading) {
    case EShading::Plain:
      return {{kPlainVertexSource, "", ""}, {kPlainFragmentSource, "", ""}, 0b000000011};
    case EShading::Text:
      return {{kPlainVertexSource, "", ""}, {kTextFragmentSource, "", ""}, 0b000000011};
    case EShading::Liquid:
      // Read the mask from the right: bits 0 to 2 are a_posUv, a_tint and a_misc, bits 3 and 4
      // (a_maskRect, a_flags) are off, bits 5 to 8 are the band colours.
      return {{kLiquidVertexSource, "", ""}, {kLiquidFragmentHead, kLiquidFunction, kLiquidFragmentMain}, 0b111100111};
    case EShading::Full:
      break;
  }
  return {{kVertexSource, "", ""}, {kFragmentHead, kLiquidFunction, kFragmentMain}, 0b111111111};
}

// The shift binds tighter than the &: for 0b111100111 and i = 3 it leaves 0b111100, whose lowest
// bit is 0, so a_maskRect is not read.
bool Reads(unsigned attributes, unsigned i) { return (attributes >> i & 1u) != 0; }

struct Attribute {
  const char* name;
  int size;
  unsigned type;
  bool normalized;
  std::size_t offset;
};

// The order fixes both the locations and the mask bits, so moving an entry means changing the
// masks in SourcesOf. Each entry reads four neighbouring components from its offset, so those
// members of Vertex must stay together. Normalized bytes arrive as 0..1 (255 becomes 1.0); a_flags
// is not normalized, so a kind of 2 arrives as 2.0.
const Attribute kAttributes[] = {
    {"a_posUv", 4, GL_FLOAT, false, offsetof(Vertex, x)},
    {"a_tint", 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, tint)},
    {"a_misc", 4, GL_FLOAT, false, offsetof(Vertex, maskU)},
    {"a_maskRect", 4, GL_FLOAT, false, offsetof(Vertex, maskRect)},
    {"a_flags", 4, GL_UNSIGNED_BYTE, false, offsetof(Vertex, kind)},
    {"a_c1", 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, bands) + 0 * sizeof(RgbaBytes)},
    {"a_c2", 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, bands) + 1 * sizeof(RgbaBytes)},
    {"a_c3", 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, bands) + 2 * sizeof(RgbaBytes)},
    {"a_c4", 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, bands) + 3 * sizeof(RgbaBytes)},
};

}  // namespace

bool SpriteProgram::Create(EShading shading) {
  const Sources sources = SourcesOf(shading);
  _attributes = sources.attributes;
  const unsigned vs = Compile(GL_VERTEX_SHADER, sources.vertex);
  const unsigned fs = Compile(GL_FRAGMENT_SHADER, sources.fragment);
  if (vs == 0 || fs == 0) {
    return false;
  }
  _program = glCreateProgram();
  glAttachShader(_program, vs);
  glAttachShader(_program, fs);
  // Locations bound here take effect only at the next link, so this has to come before
  // glLinkProgram.
  for (unsigned i = 0; i < std::size(kAttributes); ++i) {
    if (Reads(_attributes, i)) glBindAttribLocation(_program, i, kAttributes[i].name);
  }
  glLinkProgram(_program);
  // GL keeps an attached shader alive until its program goes, so this only gives up our own hold
  // on it.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(_program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(_program, sizeof log, nullptr, log);
    Log::Error("render: shader program does not link: %s", log);
    // Sets _program back to 0, so valid() is false after a failed link.
    Destroy();
    return false;
  }
  // A uniform the program does not have gives -1: Plain and Text have neither u_bands nor u_cover,
  // Liquid has no u_cover.
  _projection = glGetUniformLocation(_program, "u_projection");
  _bands = glGetUniformLocation(_program, "u_bands");
  _cover = glGetUniformLocation(_program, "u_cover");
  _atlas = glGetUniformLocation(_program, "u_atlas");
  return true;
}

void SpriteProgram::Destroy() {
  if (_program != 0) {
    glDeleteProgram(_program);
    _program = 0;
  }
}

void SpriteProgram::Bind() const {
  glUseProgram(_program);
  // The sampler reads texture unit 0, so the page to draw from must be bound there.
  glUniform1i(_atlas, 0);
  for (unsigned i = 0; i < std::size(kAttributes); ++i) {
    if (Reads(_attributes, i)) {
      glEnableVertexAttribArray(i);
    } else {
      // Enabled arrays belong to the GL context, not to the program: without this, those of a Full
      // draw would stay on for a Plain one.
      glDisableVertexAttribArray(i);
    }
  }
}

// Index 0 of the next draw then means vertex `firstVertex`. GL notes the buffer bound at this
// call, so call it again after binding another.
void SpriteProgram::PointAt(std::size_t firstVertex) const {
  for (unsigned i = 0; i < std::size(kAttributes); ++i) {
    if (!Reads(_attributes, i)) continue;
    const Attribute& a = kAttributes[i];
    glVertexAttribPointer(i, a.size, a.type, a.normalized ? GL_TRUE : GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(firstVertex * sizeof(Vertex) + a.offset));
  }
}

// For a screen 1080 wide, scaleX = 2/1080 and offsetX = -1 take x = 540 to 0, the middle of clip
// space.
void SpriteProgram::SetProjection(float scaleX, float scaleY, float offsetX, float offsetY) const {
  glUniform4f(_projection, scaleX, scaleY, offsetX, offsetY);
}

// With bottom 0.2 and height 0.2, level 0.5 gives floor(1.5) = 1, the second colour; levels beyond
// the bands take the first or last one. The shader divides by `height`, so it must not be 0, and a
// fill less than 0.001 above `bottom` shows nothing.
void SpriteProgram::SetBands(float bottom, float height) const {
  if (_bands >= 0) glUniform2f(_bands, bottom, height);
}

// Takes a colour that is not premultiplied: Cover multiplies the rgb by the alpha itself.
void SpriteProgram::SetCoverColor(Color color) const {
  if (_cover >= 0) glUniform4f(_cover, color.r, color.g, color.b, color.a);
}
