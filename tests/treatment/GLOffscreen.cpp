/*
 * Builds a windowless OpenGL target: a surfaceless Mesa EGL display, a compatibility-profile
 * context made current without a surface, and a framebuffer object with an RGBA8 colour buffer and
 * a 24-bit depth buffer of the asked size. Each failing step stores a reason in error_ and
 * returns, leaving the later handles unset. The destructor frees only what was made.
 */
#include "GLOffscreen.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

TGLOffscreen::TGLOffscreen(QSize size) : size_(size)
{
    // eglGetPlatformDisplayEXT is an EGL extension, so it is looked up at run time rather than
    // linked.
    const auto getDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getDisplay) {
        error_ = QStringLiteral("EGL has no platform displays");
        return;
    }
    // A surfaceless display needs no native display, hence EGL_DEFAULT_DISPLAY.
    EGLDisplay display = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        error_ = QStringLiteral("no surfaceless EGL display (Mesa)");
        return;
    }
    display_ = display;
    const EGLint attributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT,
                                 EGL_NONE};
    EGLContext context = EGL_NO_CONTEXT;
    if (eglBindAPI(EGL_OPENGL_API))
        context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        error_ = QStringLiteral("no OpenGL compatibility context on EGL");
        return;
    }
    // context_ is set only after eglMakeCurrent succeeded, so the destructor deletes GL objects
    // only with a current context.
    context_ = context;
    glGenFramebuffers(1, &framebuffer_);
    // The framebuffer stays bound after construction, so later drawing in this context lands in
    // it.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.width(), size.height());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.width(), size.height());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        error_ = QStringLiteral("incomplete framebuffer");
}

TGLOffscreen::~TGLOffscreen()
{
    if (context_) {
        glDeleteFramebuffers(1, &framebuffer_);
        const GLuint buffers[] = {color_, depth_};
        glDeleteRenderbuffers(2, buffers);
        // The context is released before it is destroyed.
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
    }
    if (display_)
        eglTerminate(display_);
}
