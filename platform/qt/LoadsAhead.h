#pragma once

#include <functional>
#include <thread>
#include <vector>

// Runs what the libraries load at start, one load after another, on a thread
// of its own from the moment the object is made, while the application object
// is made, which asks none of them for anything. Otherwise the browser engine
// runs each load itself when it first needs it, on the page's way to the
// server.
//
// The loads read the environment, and reading it while another thread
// changes it is not safe: make the object only once the program has set its
// environment. The libraries do not promise that two loads at once are safe
// either, so the loads must have ended before anything else can ask for what
// they load: Wait() before the engine starts. The object waits as it goes,
// too.
class LoadsAhead {
 public:
  explicit LoadsAhead(std::vector<std::function<void()>> loads);

  void Wait();

 private:
  std::jthread m_loading;
};
