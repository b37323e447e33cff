#pragma once

#include <vector>

#include "core/MessageCore.h"

// A message as this process handed it to the transport.
struct DeliveredMessage {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  RemoteTransport::Delivery delivery;
  bool operator==(const DeliveredMessage&) const = default;
};

// A ready announcement as this process handed it to the transport.
struct Announcement {
  HWND recipient;
  HWND mainWindow;
  HWND contentWindow;
  bool operator==(const Announcement&) const = default;
};

// The transport to other processes while it lives, in place of X11: it keeps
// what it is given, in order.
class RecordingTransport : public RemoteTransport {
 public:
  RecordingTransport() { SetRemoteTransport(this); }
  ~RecordingTransport() override { SetRemoteTransport(nullptr); }
  RecordingTransport(const RecordingTransport&) = delete;
  RecordingTransport& operator=(const RecordingTransport&) = delete;
  RecordingTransport(RecordingTransport&&) = delete;
  RecordingTransport& operator=(RecordingTransport&&) = delete;

  void Deliver(const MSG& msg, Delivery delivery) override {
    delivered.push_back({msg.hwnd, msg.message, msg.wParam, msg.lParam, delivery});
  }
  void AnnounceReady(HWND recipient, HWND mainWindow, HWND contentWindow) override {
    announced.push_back({recipient, mainWindow, contentWindow});
  }

  std::vector<DeliveredMessage> delivered;
  std::vector<Announcement> announced;
};
