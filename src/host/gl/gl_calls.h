/*
 * Puts a counting wrapper in front of each listed OpenGL ES function. CountedGl takes the driver's
 * function as a template argument, and its Call adds one to gl_call_count and passes the arguments
 * on. The constants below carry the driver's own names, so code inside dusk that writes a plain
 * glClear finds the wrapper first, while ::glClear still reaches the driver directly and is not
 * counted. Nothing here resets the counter, so the cost of a frame is the difference between two
 * readings.
 */
#pragma once
// The driver's functions as this back end calls them: each call is counted, so that what a frame asks of the driver,
// and not only its draw calls, can be seen and kept down. Inside the namespace these names stand in for the driver's.

#include <GLES3/gl3.h>

#include <cstdint>

namespace dusk {

/// Calls into the driver so far, on the thread that holds the context.
inline uint64_t gl_call_count = 0;

// Declared without a body, so that an argument which is not a plain function pointer fails to
// compile instead of going uncounted.
template <auto kFunction>
struct CountedGl;

// Matching the pointer's type splits it into result and parameters, which gives Call the signature
// of the driver's function without writing it out for each one.
template <class Result, class... Arguments, Result (*kFunction)(Arguments...)>
struct CountedGl<kFunction> {
  static Result Call(Arguments... arguments) {
    // A plain increment, not an atomic one, so calls from two threads at once would be a data
    // race. It comes before the call, so the total already includes the call in progress.
    ++gl_call_count;
    // Returning the call directly also works for functions whose result is void, so one template
    // serves them all.
    return kFunction(arguments...);
  }
};

// To count a further function, add a line of this form, in alphabetical order. The leading ::
// inside the argument is needed, as it names the driver's function and not the constant being
// defined. A function without a line, such as glGetError, still compiles inside the namespace but
// goes to the driver uncounted.
inline constexpr auto glActiveTexture = &CountedGl<&::glActiveTexture>::Call;
inline constexpr auto glAttachShader = &CountedGl<&::glAttachShader>::Call;
inline constexpr auto glBindBuffer = &CountedGl<&::glBindBuffer>::Call;
inline constexpr auto glBindFramebuffer = &CountedGl<&::glBindFramebuffer>::Call;
inline constexpr auto glBindRenderbuffer = &CountedGl<&::glBindRenderbuffer>::Call;
inline constexpr auto glBindTexture = &CountedGl<&::glBindTexture>::Call;
inline constexpr auto glBindVertexArray = &CountedGl<&::glBindVertexArray>::Call;
inline constexpr auto glBlendFunc = &CountedGl<&::glBlendFunc>::Call;
inline constexpr auto glBlendFuncSeparate = &CountedGl<&::glBlendFuncSeparate>::Call;
inline constexpr auto glBlitFramebuffer = &CountedGl<&::glBlitFramebuffer>::Call;
// The count says nothing about size: an upload of a few bytes and one of many megabytes each add
// one.
inline constexpr auto glBufferData = &CountedGl<&::glBufferData>::Call;
inline constexpr auto glClear = &CountedGl<&::glClear>::Call;
inline constexpr auto glClearColor = &CountedGl<&::glClearColor>::Call;
inline constexpr auto glCompileShader = &CountedGl<&::glCompileShader>::Call;
inline constexpr auto glCopyBufferSubData = &CountedGl<&::glCopyBufferSubData>::Call;
inline constexpr auto glCreateProgram = &CountedGl<&::glCreateProgram>::Call;
inline constexpr auto glCreateShader = &CountedGl<&::glCreateShader>::Call;
inline constexpr auto glDeleteBuffers = &CountedGl<&::glDeleteBuffers>::Call;
inline constexpr auto glDeleteFramebuffers = &CountedGl<&::glDeleteFramebuffers>::Call;
inline constexpr auto glDeleteProgram = &CountedGl<&::glDeleteProgram>::Call;
inline constexpr auto glDeleteRenderbuffers = &CountedGl<&::glDeleteRenderbuffers>::Call;
inline constexpr auto glDeleteShader = &CountedGl<&::glDeleteShader>::Call;
inline constexpr auto glDeleteTextures = &CountedGl<&::glDeleteTextures>::Call;
inline constexpr auto glDeleteVertexArrays = &CountedGl<&::glDeleteVertexArrays>::Call;
inline constexpr auto glDepthFunc = &CountedGl<&::glDepthFunc>::Call;
inline constexpr auto glDepthMask = &CountedGl<&::glDepthMask>::Call;
inline constexpr auto glDisable = &CountedGl<&::glDisable>::Call;
inline constexpr auto glDisableVertexAttribArray = &CountedGl<&::glDisableVertexAttribArray>::Call;
inline constexpr auto glDrawElements = &CountedGl<&::glDrawElements>::Call;
// One call however many instances it draws: a hundred objects in one instanced draw add 1, where a
// hundred separate glDrawElements calls add 100.
inline constexpr auto glDrawElementsInstanced = &CountedGl<&::glDrawElementsInstanced>::Call;
inline constexpr auto glEnable = &CountedGl<&::glEnable>::Call;
inline constexpr auto glEnableVertexAttribArray = &CountedGl<&::glEnableVertexAttribArray>::Call;
inline constexpr auto glFlush = &CountedGl<&::glFlush>::Call;
inline constexpr auto glFramebufferRenderbuffer = &CountedGl<&::glFramebufferRenderbuffer>::Call;
inline constexpr auto glFramebufferTexture2D = &CountedGl<&::glFramebufferTexture2D>::Call;
// The functions that make or delete names take a whole array, so eight buffers made in one call
// add 1 and not 8.
inline constexpr auto glGenBuffers = &CountedGl<&::glGenBuffers>::Call;
inline constexpr auto glGenFramebuffers = &CountedGl<&::glGenFramebuffers>::Call;
inline constexpr auto glGenRenderbuffers = &CountedGl<&::glGenRenderbuffers>::Call;
inline constexpr auto glGenTextures = &CountedGl<&::glGenTextures>::Call;
inline constexpr auto glGenVertexArrays = &CountedGl<&::glGenVertexArrays>::Call;
inline constexpr auto glGenerateMipmap = &CountedGl<&::glGenerateMipmap>::Call;
inline constexpr auto glGetActiveUniform = &CountedGl<&::glGetActiveUniform>::Call;
// Queries count like any other call, so reading state back every frame shows up in the total.
inline constexpr auto glGetIntegerv = &CountedGl<&::glGetIntegerv>::Call;
inline constexpr auto glGetProgramInfoLog = &CountedGl<&::glGetProgramInfoLog>::Call;
inline constexpr auto glGetProgramiv = &CountedGl<&::glGetProgramiv>::Call;
inline constexpr auto glGetShaderInfoLog = &CountedGl<&::glGetShaderInfoLog>::Call;
inline constexpr auto glGetStringi = &CountedGl<&::glGetStringi>::Call;
inline constexpr auto glGetUniformLocation = &CountedGl<&::glGetUniformLocation>::Call;
inline constexpr auto glLinkProgram = &CountedGl<&::glLinkProgram>::Call;
inline constexpr auto glPixelStorei = &CountedGl<&::glPixelStorei>::Call;
inline constexpr auto glReadPixels = &CountedGl<&::glReadPixels>::Call;
inline constexpr auto glRenderbufferStorage = &CountedGl<&::glRenderbufferStorage>::Call;
inline constexpr auto glScissor = &CountedGl<&::glScissor>::Call;
inline constexpr auto glShaderSource = &CountedGl<&::glShaderSource>::Call;
inline constexpr auto glStencilFunc = &CountedGl<&::glStencilFunc>::Call;
inline constexpr auto glStencilMask = &CountedGl<&::glStencilMask>::Call;
inline constexpr auto glStencilOp = &CountedGl<&::glStencilOp>::Call;
inline constexpr auto glTexImage2D = &CountedGl<&::glTexImage2D>::Call;
inline constexpr auto glTexParameteri = &CountedGl<&::glTexParameteri>::Call;
inline constexpr auto glTexSubImage2D = &CountedGl<&::glTexSubImage2D>::Call;
// Each uniform set on its own is a call: three glUniform1f add 3, while one glUniform3f adds 1.
inline constexpr auto glUniform1f = &CountedGl<&::glUniform1f>::Call;
inline constexpr auto glUniform1i = &CountedGl<&::glUniform1i>::Call;
inline constexpr auto glUniform2f = &CountedGl<&::glUniform2f>::Call;
inline constexpr auto glUniform3f = &CountedGl<&::glUniform3f>::Call;
inline constexpr auto glUniform4f = &CountedGl<&::glUniform4f>::Call;
inline constexpr auto glUniformMatrix4fv = &CountedGl<&::glUniformMatrix4fv>::Call;
inline constexpr auto glUseProgram = &CountedGl<&::glUseProgram>::Call;
inline constexpr auto glVertexAttrib4fv = &CountedGl<&::glVertexAttrib4fv>::Call;
inline constexpr auto glVertexAttribDivisor = &CountedGl<&::glVertexAttribDivisor>::Call;
inline constexpr auto glVertexAttribPointer = &CountedGl<&::glVertexAttribPointer>::Call;
inline constexpr auto glViewport = &CountedGl<&::glViewport>::Call;

}  // namespace dusk
