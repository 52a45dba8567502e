#pragma once
#include <string>

// Where a selection shows its picture. `path` is relative ("img/flame.bmp"); the window resolves
// it. A picture that cannot be opened raises CalcError "Cannot open file <path>" and leaves the
// picture control as it was.
class PictureSink {
public:
    virtual ~PictureSink() = default;
    virtual void LoadPicture(int image, const std::string &path) = 0;
};
