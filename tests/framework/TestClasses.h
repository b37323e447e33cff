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

// What the test classes did, in order.
std::string& Trace();

class TestDoc : public CDocument {
 public:
  static const CRuntimeClass runtimeClass;
  const CRuntimeClass* GetRuntimeClass() const override;
  const MessageMap* GetMessageMap() const override;

 protected:
  static const MessageMapEntry messageEntries[];
  static const MessageMap messageMap;
  void OnAll() { Trace() += "doc "; }
  void OnFromDoc() { Trace() += "doc "; }
};

class TestFrame : public CFrameWnd {
 public:
  static const CRuntimeClass runtimeClass;
  const CRuntimeClass* GetRuntimeClass() const override;
  const MessageMap* GetMessageMap() const override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  static const MessageMapEntry messageEntries[];
  static const MessageMap messageMap;
  void OnAll() { Trace() += "frame "; }
};

class TestView : public CView {
 public:
  static const CRuntimeClass runtimeClass;
  const CRuntimeClass* GetRuntimeClass() const override;
  const MessageMap* GetMessageMap() const override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnInitialUpdate() override;

  static int initialUpdates;
  // The view consumes key messages for this virtual key in pre-translation.
  static UINT consumedKey;
  // For this one it shows a message box first, and lets the key go on.
  static UINT boxKey;

 protected:
  static const MessageMapEntry messageEntries[];
  static const MessageMap messageMap;
  void OnAll() { Trace() += "view "; }
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
};

class TestApp : public CWinApp {
 public:
  static const CRuntimeClass runtimeClass;
  const CRuntimeClass* GetRuntimeClass() const override;
  const MessageMap* GetMessageMap() const override;

 protected:
  static const MessageMapEntry messageEntries[];
  static const MessageMap messageMap;
  void OnAll() { Trace() += "app "; }
};

extern TestApp theTestApp;

// The test application's own resources, which its main hands to the framework.
const ResourceModule& TestResourceModule();
