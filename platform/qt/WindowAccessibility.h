#pragma once

#include <QObject>

#include <memory>

// What a screen reader finds at the top of the program's accessibility tree:
// each top-level window as a window, named by its title, and nothing else.
// Qt shows a plain widget that is a window as a mere filler, and lists the
// off-screen window behind each embedded Qt Quick view (the browser
// engine's) as a window of its own, titled "Offscreen"; this leaves that
// window out, as Qt leaves out pop-up menus, and makes a plain top-level
// widget a window. Installed while it lives.
class WindowAccessibility final : public QObject {
 public:
  WindowAccessibility();
  ~WindowAccessibility() override;
  WindowAccessibility(const WindowAccessibility&) = delete;
  WindowAccessibility& operator=(const WindowAccessibility&) = delete;
  WindowAccessibility(WindowAccessibility&&) = delete;
  WindowAccessibility& operator=(WindowAccessibility&&) = delete;

  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Destroy it before the QApplication.
std::unique_ptr<WindowAccessibility> KeepWindowsAccessible();
