#pragma once

#include <string>

#include "Resources.h"

// Finding the program's resources by id.
std::string AfxLoadString(UINT id);  // empty when there is no such string
const AcceleratorResource* AfxFindAccelerators(UINT id);
const MenuResource* AfxFindMenu(UINT id);
const IconResource* AfxFindIcon(UINT id);

// The n-th line-feed-separated field of a text (empty past the last one).
std::string AfxExtractSubString(const std::string& text, int index);

// Replaces "%1" in a text with `argument`.
std::string AfxFormatString1(const std::string& text, const std::string& argument);
