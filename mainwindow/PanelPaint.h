#pragma once
// A panel's repaint, put together: every change of a read-out, a title or a colour asks for
// one, and a panel asked many times in a row (a refresh of all read-outs, a tool created or
// read from a file) paints once, when the last hold of the burst ends, instead of laying out
// all its texts again after each change.

#include <functional>
#include <utility>

class PanelPaint {
 public:
  explicit PanelPaint(std::function<void()> paint) : paint_(std::move(paint)) {}
  PanelPaint(const PanelPaint&) = delete;
  PanelPaint& operator=(const PanelPaint&) = delete;

  // Paints now, or, while held, once the outermost hold ends.
  void Request() {
    if (holds_ > 0) pending_ = true;
    else paint_();
  }
  bool Held() const { return holds_ > 0; }

  // Holds the panel's paint for the scope; holds nest.
  class [[nodiscard]] Hold {
   public:
    explicit Hold(PanelPaint& paint) : paint_(paint) { ++paint_.holds_; }
    ~Hold() {
      if (--paint_.holds_ == 0 && paint_.pending_) {
        paint_.pending_ = false;
        paint_.paint_();
      }
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    PanelPaint& paint_;
  };

 private:
  std::function<void()> paint_;
  int holds_ = 0;
  bool pending_ = false;
};
