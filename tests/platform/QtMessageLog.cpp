/*
 * Qt calls its message handler as a plain function without an object, so the static Collect finds
 * the living log through s_current.
 */
#include "QtMessageLog.h"

#include <QLoggingCategory>
#include <QString>

QtMessageLog* QtMessageLog::s_current = nullptr;

QtMessageLog::QtMessageLog() : m_previous(qInstallMessageHandler(Collect)) {
  s_current = this;
  QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.xcb.debug=true"));
}

QtMessageLog::~QtMessageLog() {
  QLoggingCategory::setFilterRules(QString());
  qInstallMessageHandler(m_previous);
  s_current = nullptr;
}

void QtMessageLog::Collect(QtMsgType /*type*/, const QMessageLogContext& context,
                           const QString& message) {
  // The constructor installs the handler before it sets s_current, so a message can arrive while
  // there is no log; it is dropped.
  if (s_current != nullptr) {
    s_current->m_text += std::string(context.category == nullptr ? "" : context.category) + ": " +
                         message.toStdString() + "\n";
  }
}
