#pragma once

#include "DocTemplate.h"
#include "FrameIcon.h"
#include "Wnd.h"

class CDocument;
class CView;

// Frame style bits of the framework: the title shows the document's name,
// before the application's name.
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;
constexpr DWORD FWS_PREFIXTITLE = 0x00004000;

// A top-level window that holds a view, its menu and its accelerators.
class CFrameWnd : public FrameworkClass<CFrameWnd, CWnd> {
 public:
  static const ClassDefinition<CFrameWnd> definition;

  // Creates the frame from the resources with this id: the title from the
  // document string, the menu (which must exist), the accelerators and the
  // icon; the context says which view to create in it. On failure the frame
  // has deleted itself.
  BOOL LoadFrame(UINT resourceId, DWORD defaultStyle, CWnd* parent, CCreateContext* context);
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCmdMsg(UINT command) override;

  CView* GetActiveView() const { return m_activeView; }
  void SetActiveView(CView* view) { m_activeView = view; }
  CDocument* GetActiveDocument() const;

  // Sends the views their initial update, gives the frame its icon and shows
  // it the first time.
  void InitialUpdateFrame(CDocument* document, BOOL makeVisible);
  void ActivateFrame(int showCommand = -1);
  virtual void OnUpdateFrameTitle(BOOL addToTitle);

  HACCEL m_hAccelTable = nullptr;

 protected:
  void ApplyStyle(const CREATESTRUCT& cs) override;
  int OnCreate(CREATESTRUCT& cs) override;
  void PostNcDestroy() override;
  void OnClose();

 private:
  BOOL CreateView(CCreateContext& context);

  CView* m_activeView = nullptr;
  CCreateContext* m_createContext = nullptr;
  DWORD m_style = 0;
  std::string m_title;
  bool m_shownOnce = false;
  FrameIcon m_icon;
};
