// A fresh folder under /tmp for the files a test writes, removed with them when it goes.
//
//   TempFolder folder("texture");                       // /tmp/velmoria-texture-XXXXXX
//   WriteBytes(folder.Path("title.tga"), bytes);        // /tmp/velmoria-texture-XXXXXX/title.tga
#pragma once

#include <string>

class TempFolder {
public:
    explicit TempFolder(const std::string& kind);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Root() const { return root_; }
    std::string Path(const std::string& name) const { return root_ + "/" + name; }

private:
    std::string root_;
};
