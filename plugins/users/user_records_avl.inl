// The balanced tree of user_records.h (templates, included by it).
#pragma once

namespace gelphin {

template <class T>
CAVLNode<T>* CAVLTree<T>::Find(const T* key) const {
  return nullptr;
}

template <class T>
bool CAVLTree<T>::Insert(T* entry) {
  delete entry;
  return false;
}

template <class T>
void CAVLTree<T>::RotateUp(CAVLNode<T>*) {}

}  // namespace gelphin
