#pragma once
// A data asset that holds one Protocol Buffers message and its encoded bytes. The message is
// made on first read; a holder that stores data overrides DeserializeData to read the bytes.
#include <memory>
#include <string>

#include "Platform/Assets/DataAsset.h"

namespace Velmora::Grillhaus {

template <class T>
class VelmoraDataHolder : public Velmora::Platform::DataAsset {
 public:
  const std::shared_ptr<T>& Data() {
    if (!data_) data_ = DeserializeData();
    return data_;
  }
  void SetData(std::shared_ptr<T> data) { data_ = std::move(data); }

  virtual void OnLoaded() = 0;
  // None here.
  virtual std::shared_ptr<T> NewData() { return nullptr; }
  // NewData here: the bytes are not read.
  virtual std::shared_ptr<T> DeserializeData() { return NewData(); }
  // Encodes the message (made first when there is none) into dataBytes; without a message the
  // bytes are emptied.
  virtual void SerializeData() {
    if (!data_) data_ = NewData();
    dataBytes.clear();
    if (data_) data_->SerializeToString(&dataBytes);
  }

  std::string dataBytes;

 private:
  std::shared_ptr<T> data_;
};

}  // namespace Velmora::Grillhaus
