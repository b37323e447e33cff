#pragma once

#include <thread>

// Loads the desktop's font configuration (fontconfig's: its configuration
// files and font caches, which Qt and the browser engine both draw text
// with) on a thread of its own, from the moment the object is made, while
// the application object is made, which asks nothing of it.
//
// Otherwise the engine's start loads it on the application's thread, before
// the page is asked for: 6 to 7 ms from a warm cache, about 25 from a cold
// one. The load reads the environment, and reading it while another thread
// changes it is not safe: make the object only once the program has set its
// environment. fontconfig does not promise that two loads at once are safe
// either, so the load must have ended before anything else can ask it for
// its configuration: Wait() before the engine starts. The object waits as it
// goes, too.
class LoadsAhead {
 public:
  LoadsAhead();

  void Wait();

 private:
  std::jthread m_loading;
};
