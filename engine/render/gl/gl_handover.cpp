/*
 * Flushes GL once twenty draws wait, or fewer at a pass's end.
 */
#include "engine/render/gl/gl_handover.h"

#include "engine/render/gl/gl_api.h"

namespace engine {

void GlHandover::StartFrame() {
  drawsWaiting_ = 0;
  parts_ = 0;
}

void GlHandover::Drew() {
  if (++drawsWaiting_ >= kDrawsPerPart) HandOver();
}

void GlHandover::EndPass() {
  // After exactly 40 draws none wait, so no third flush follows.
  if (drawsWaiting_ > 0) HandOver();
}

void GlHandover::HandOver() {
  glFlush();
  drawsWaiting_ = 0;
  ++parts_;
}

}  // namespace engine
