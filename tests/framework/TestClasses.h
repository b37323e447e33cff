#pragma once

#include <string>

#include "Document.h"
#include "FrameWnd.h"
#include "View.h"
#include "WinApp.h"

constexpr UINT kTestResourceId = 128;

// Commands that the test classes handle, each a different subset of them,
// so that the routing order shows in which one answers.
constexpr UINT kHandledByAll = 40001;      // view, document, frame, application
constexpr UINT kHandledFromDoc = 40002;    // document, frame, application
constexpr UINT kHandledFromFrame = 40003;  // frame, application
constexpr UINT kHandledByAppOnly = 40004;
constexpr UINT kHandledByNobody = 40005;

// The view destroys itself inside its handling of this message, and notes
// in the trace whether its document still lists it there.
constexpr UINT kDestroyFromInside = WM_USER + 0x100;

// What the test classes did, in order.
std::string& Trace();

class TestDoc : public FrameworkClass<TestDoc, CDocument> {
 public:
  static const ClassDefinition<TestDoc> definition;

 protected:
  void OnAll() { Trace() += "doc "; }
  void OnFromDoc() { Trace() += "doc "; }
};

class TestFrame : public FrameworkClass<TestFrame, CFrameWnd> {
 public:
  static const ClassDefinition<TestFrame> definition;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  void OnAll() { Trace() += "frame "; }
};

class TestView : public FrameworkClass<TestView, CView> {
 public:
  static const ClassDefinition<TestView> definition;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnInitialUpdate() override;

  static int initialUpdates;
  // The view consumes key messages for this virtual key in pre-translation.
  static UINT consumedKey;
  // For this one it shows a message box first, notes whether Shift belongs
  // to the key, and lets the key go on.
  static UINT boxKey;

 protected:
  void OnAll() { Trace() += "view "; }
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnDestroyFromInside();
};

class TestApp : public FrameworkClass<TestApp, CWinApp> {
 public:
  static const ClassDefinition<TestApp> definition;

 protected:
  void OnAll() { Trace() += "app "; }
};

extern TestApp theTestApp;

// The test application's own resources, which its main hands to the framework.
const ResourceModule& TestResourceModule();
