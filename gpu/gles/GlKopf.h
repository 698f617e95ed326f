#pragma once
// The EGL and OpenGL ES types and numbers the backend uses. Both builds use these instead of
// the system headers (the cross build has none); the linux build checks them against the
// real headers.
#include <cstdint>

#if defined(_WIN32) && !defined(_WIN64)
#define VARNEK_GL_APIENTRY __stdcall
#else
#define VARNEK_GL_APIENTRY
#endif

namespace varnek::gpu::gl {

using GLenum = unsigned int;
using GLuint = unsigned int;
using GLint = int;
using GLsizei = int;
using GLboolean = unsigned char;
using GLbitfield = unsigned int;
using GLfloat = float;
using GLubyte = unsigned char;
using GLchar = char;

using EGLBoolean = unsigned int;
using EGLint = std::int32_t;
using EGLenum = unsigned int;
using EGLDisplay = void*;
using EGLConfig = void*;
using EGLContext = void*;
using EGLSurface = void*;
using EGLNativeDisplayType = void*;
// An HWND or an X window id: pointer-sized either way, and passed in the same register.
using EGLNativeWindowType = std::uintptr_t;

// The OpenGL ES numbers, without their prefix.
inline constexpr GLenum RENDERER = 0x1F01;
inline constexpr GLenum MAX_TEXTURE_SIZE = 0x0D33;
inline constexpr GLenum TEXTURE_2D = 0x0DE1;
inline constexpr GLenum TEXTURE0 = 0x84C0;
inline constexpr GLenum RGBA = 0x1908;
inline constexpr GLenum RGBA8 = 0x8058;
inline constexpr GLenum RED = 0x1903;
inline constexpr GLenum R8 = 0x8229;
inline constexpr GLenum RG = 0x8227;
inline constexpr GLenum RG8 = 0x822B;
inline constexpr GLenum UNSIGNED_BYTE = 0x1401;
inline constexpr GLenum UNPACK_ROW_LENGTH = 0x0CF2;
inline constexpr GLenum UNPACK_ALIGNMENT = 0x0CF5;
inline constexpr GLenum PACK_ALIGNMENT = 0x0D05;
inline constexpr GLenum TEXTURE_MIN_FILTER = 0x2801;
inline constexpr GLenum TEXTURE_MAG_FILTER = 0x2800;
inline constexpr GLenum TEXTURE_WRAP_S = 0x2802;
inline constexpr GLenum TEXTURE_WRAP_T = 0x2803;
inline constexpr GLint LINEAR = 0x2601;
inline constexpr GLint NEAREST = 0x2600;
inline constexpr GLint CLAMP_TO_EDGE = 0x812F;
inline constexpr GLenum FRAMEBUFFER = 0x8D40;
inline constexpr GLenum READ_FRAMEBUFFER = 0x8CA8;
inline constexpr GLenum DRAW_FRAMEBUFFER = 0x8CA9;
inline constexpr GLenum COLOR_ATTACHMENT0 = 0x8CE0;
inline constexpr GLenum FRAMEBUFFER_COMPLETE = 0x8CD5;
inline constexpr GLbitfield COLOR_BUFFER_BIT = 0x00004000;
inline constexpr GLenum SCISSOR_TEST = 0x0C11;
inline constexpr GLenum BLEND = 0x0BE2;
inline constexpr GLenum ONE = 1;
inline constexpr GLenum ONE_MINUS_SRC_ALPHA = 0x0303;
inline constexpr GLenum TRIANGLE_STRIP = 0x0005;
inline constexpr GLenum VERTEX_SHADER = 0x8B31;
inline constexpr GLenum FRAGMENT_SHADER = 0x8B30;
inline constexpr GLenum COMPILE_STATUS = 0x8B81;
inline constexpr GLenum LINK_STATUS = 0x8B82;

}  // namespace varnek::gpu::gl

// The EGL numbers, without their prefix (the system headers make those names macros).
namespace varnek::gpu::egl {
using gl::EGLenum;
using gl::EGLint;
inline constexpr EGLint NONE = 0x3038;
inline constexpr EGLint RED_SIZE = 0x3024;
inline constexpr EGLint GREEN_SIZE = 0x3023;
inline constexpr EGLint BLUE_SIZE = 0x3022;
inline constexpr EGLint ALPHA_SIZE = 0x3021;
inline constexpr EGLint SURFACE_TYPE = 0x3033;
inline constexpr EGLint RENDERABLE_TYPE = 0x3040;
inline constexpr EGLint PBUFFER_BIT = 0x0001;
inline constexpr EGLint WINDOW_BIT = 0x0004;
inline constexpr EGLint OPENGL_ES3_BIT = 0x0040;
inline constexpr EGLint WIDTH = 0x3057;
inline constexpr EGLint HEIGHT = 0x3056;
inline constexpr EGLint CONTEXT_CLIENT_VERSION = 0x3098;
inline constexpr EGLint EXTENSIONS = 0x3055;
inline constexpr EGLenum OPENGL_ES_API = 0x30A0;
}  // namespace varnek::gpu::egl
