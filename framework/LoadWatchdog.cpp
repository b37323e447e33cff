#include "LoadWatchdog.h"

#include <QWebEnginePage>
#include <utility>

LoadWatchdog::LoadWatchdog(QWebEnginePage* page, std::function<void()> overdue)
    : QObject(page), m_page(page), m_overdue(std::move(overdue)) {
  m_timer.setSingleShot(true);
  m_timer.setInterval(kLimit);
  connect(&m_timer, &QTimer::timeout, this, &LoadWatchdog::OnOverdue);
  connect(page, &QWebEnginePage::loadStarted, &m_timer, qOverload<>(&QTimer::start));
  connect(page, &QWebEnginePage::loadFinished, &m_timer, &QTimer::stop);
}

void LoadWatchdog::OnOverdue() {
  m_page->triggerAction(QWebEnginePage::Stop);
  m_overdue();
}
