#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QTest>

#include "CaseNames.h"
#include "CommandIds.h"
#include "FrameworkFixture.h"
#include "core/VirtualKeys.h"

namespace {

struct RoutingCase {
  const char* trace;
  UINT command;
  BOOL handled;
};

class CommandRoutingTest : public FrameworkTest, public testing::WithParamInterface<RoutingCase> {};

// A command reaches the view, then the document, then the frame, then the
// application: the first that has a handler takes it.
TEST_P(CommandRoutingTest, TheFirstHandlerInRoutingOrderTakesTheCommand) {
  const RoutingCase& c = GetParam();
  Trace().clear();
  EXPECT_EQ(MainFrame()->OnCmdMsg(c.command), c.handled);
  EXPECT_EQ(Trace(), c.trace);
}

const RoutingCase kRoutingCases[] = {
    {"view ", kHandledByAll, TRUE},      {"doc ", kHandledFromDoc, TRUE},
    {"frame ", kHandledFromFrame, TRUE}, {"app ", kHandledByAppOnly, TRUE},
    {"", kHandledByNobody, FALSE},
};
// Named by who takes the command.
INSTANTIATE_TEST_SUITE_P(Table, CommandRoutingTest, testing::ValuesIn(kRoutingCases),
                         NamedBy<RoutingCase>([](const RoutingCase& c) {
                           return c.handled != FALSE ? c.trace : "nobody";
                         }));

TEST_F(FrameworkTest, ACommandMessageToTheFrameIsRoutedFromTheView) {
  Trace().clear();
  MainFrame()->SendMessage(WM_COMMAND, kHandledFromDoc);
  EXPECT_EQ(Trace(), "doc ");
}

// Keys are offered to pre-translation from the innermost window outwards,
// and the frame's accelerators turn a matching key into its command.
class KeyRoutingTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    m_field = new QLineEdit(View()->GetWidget());
    m_field->show();
    m_field->setFocus();
    // The field has the focus of the active window, as where the user types;
    // the offscreen platform activates no window of its own accord.
    QApplication::setActiveWindow(m_field->window());
    ASSERT_EQ(QApplication::focusWidget(), m_field);
  }

  // Types the key, with the modifiers already held, into the focused field
  // as the window system delivers it.
  bool Press(int key, Qt::KeyboardModifiers modifiers) {
    Trace().clear();
    m_field->clear();
    const QString text = key < 0x100 ? QString(QChar(key)).toLower() : QString();
    QTest::simulateEvent(m_field, true, key, modifiers, text, false);
    return !m_field->text().isEmpty();
  }

  QLineEdit* m_field = nullptr;
};

TEST_F(KeyRoutingTest, EachKeyIsOfferedOnceInnermostFirstThenDelivered) {
  EXPECT_TRUE(Press(Qt::Key_Q, Qt::NoModifier));
  EXPECT_EQ(Trace(), "view-pre frame-pre keydown(81,1) ");
}

// The browser engine hands a key its page left alone back to the view's
// parent widget as a new event of the program's own: the user pressed it once.
TEST_F(KeyRoutingTest, AKeyThatTheProgramSendsItselfIsNotOfferedAgain) {
  QKeyEvent handedBack(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, "q");
  Trace().clear();
  QApplication::sendEvent(m_field->parentWidget(), &handedBack);
  EXPECT_EQ(Trace(), "");
}

// An input method (ibus with event forwarding) takes the window system's key
// and hands it back as an event of its own, sent to the focus widget (or the
// browser engine's item inside it): that is the user's key, offered once like
// any other.
struct HandedBackCase {
  const char* name;
  UINT consumedKey;
  const char* trace;
  const char* fieldText;
};

class InputMethodKeyTest : public KeyRoutingTest,
                           public testing::WithParamInterface<HandedBackCase> {};

TEST_P(InputMethodKeyTest, AKeyThatAnInputMethodHandsBackIsOfferedOnce) {
  const HandedBackCase& c = GetParam();
  TestView::consumedKey = c.consumedKey;
  QKeyEvent forwarded(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, "q");
  Trace().clear();
  QApplication::sendEvent(m_field, &forwarded);
  EXPECT_EQ(Trace(), c.trace);
  EXPECT_EQ(m_field->text().toStdString(), c.fieldText);
}

const HandedBackCase kHandedBackCases[] = {
    {"Delivered", 0, "view-pre frame-pre keydown(81,1) ", "q"},
    {"ConsumedByPreTranslation", 'Q', "view-pre ", ""},
};
INSTANTIATE_TEST_SUITE_P(Table, InputMethodKeyTest, testing::ValuesIn(kHandedBackCases),
                         NamedBy<HandedBackCase>([](const HandedBackCase& c) { return c.name; }));

TEST_F(KeyRoutingTest, AKeyThatPreTranslationConsumesIsNeverDelivered) {
  TestView::consumedKey = 'Q';
  EXPECT_FALSE(Press(Qt::Key_Q, Qt::NoModifier));
  EXPECT_EQ(Trace(), "view-pre ");
}

// The close comes in while the view's message box runs its own event loop:
// the view and its frame are gone when the box returns, and the key with them.
TEST_F(KeyRoutingTest, AKeyWhoseWindowsCloseWhileItsBoxIsOpenGoesNoFurther) {
  TestView::boxKey = 'B';
  modals.whileBoxIsOpen = [] { MainFrame()->SendMessage(WM_CLOSE); };
  EXPECT_FALSE(Press(Qt::Key_B, Qt::NoModifier));
  EXPECT_EQ(Trace(), "view-pre box-gone ");
  EXPECT_EQ(theTestApp.m_pMainWnd, nullptr);
  EXPECT_EQ(modals.messages, std::vector<std::string>{"Tester: box"});
}

// A key typed while the first key's box is open is handled inside the box's
// loop; the first key's handling, and the accelerators after it, still read
// the first key's own modifiers, not the live keyboard's.
TEST_F(KeyRoutingTest, AKeyTypedInsideABoxLeavesTheOuterKeysModifiers) {
  TestView::boxKey = 'B';
  modals.whileBoxIsOpen = [this] {
    QTest::simulateEvent(m_field, true, Qt::Key_A, Qt::NoModifier, "a", false);
  };
  Press(Qt::Key_B, Qt::ShiftModifier);
  EXPECT_EQ(Trace(),
            "view-pre view-pre frame-pre keydown(65,1) box-gone(shift) frame-pre keydown(66,1) ");
}

struct AcceleratorCase {
  int key;
  Qt::KeyboardModifiers modifiers;
  const char* trace;
};

class AcceleratorTest : public KeyRoutingTest,
                        public testing::WithParamInterface<AcceleratorCase> {};

TEST_P(AcceleratorTest, TheFramesAcceleratorsMatchKeyAndModifiersExactly) {
  const AcceleratorCase& c = GetParam();
  const int updatesBefore = TestView::initialUpdates;
  Press(c.key, c.modifiers);
  EXPECT_EQ(Trace(), c.trace);
  // Ctrl+N is the new-document command: the view is updated again.
  const bool isNew = c.key == Qt::Key_N && c.modifiers == Qt::ControlModifier;
  EXPECT_EQ(TestView::initialUpdates, updatesBefore + (isNew ? 1 : 0));
}

const AcceleratorCase kAcceleratorCases[] = {
    {Qt::Key_N, Qt::ControlModifier, "view-pre frame-pre "},
    {Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier, "view-pre frame-pre keydown(78,1) "},
    {Qt::Key_N, Qt::NoModifier, "view-pre frame-pre keydown(78,1) "},
    // Alt+Backspace and F6 have commands that nobody handles: consumed all the same.
    {Qt::Key_Backspace, Qt::AltModifier, "view-pre frame-pre "},
    {Qt::Key_F6, Qt::NoModifier, "view-pre frame-pre "},
    {Qt::Key_F6, Qt::ShiftModifier, "view-pre frame-pre "},
    {Qt::Key_F6, Qt::ControlModifier, "view-pre frame-pre keydown(117,1) "},
    {Qt::Key_Delete, Qt::ShiftModifier, "view-pre frame-pre "},
};
// Named by the key as a user writes it, "Ctrl+Shift+N".
INSTANTIATE_TEST_SUITE_P(Table, AcceleratorTest, testing::ValuesIn(kAcceleratorCases),
                         NamedBy<AcceleratorCase>([](const AcceleratorCase& c) {
                           const QKeyCombination chord(c.modifiers, static_cast<Qt::Key>(c.key));
                           return QKeySequence(chord).toString().toStdString();
                         }));

}  // namespace
