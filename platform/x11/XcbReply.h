#pragma once

#include <cstdlib>
#include <memory>

// xcb hands out replies and errors that the caller frees with free().
struct XcbFree {
  void operator()(void* pointer) const { std::free(pointer); }
};

template <typename Reply>
using XcbReply = std::unique_ptr<Reply, XcbFree>;
