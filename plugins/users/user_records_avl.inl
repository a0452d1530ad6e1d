// The balanced tree of user_records.h (templates, included by it).
#pragma once

namespace gelphin {

template <class T>
CAVLNode<T>* CAVLTree<T>::Find(const T* key) const {
  CAVLNode<T>* node = m_pRoot;
  while (node) {
    const int c = node->m_pEntry->Compare(key);
    if (c == 0) return node;
    node = c == 1 ? node->m_pFirst : node->m_pSecond;
  }
  return nullptr;
}

template <class T>
bool CAVLTree<T>::Insert(T* entry) {
  if (!entry) return false;
  if (!m_pRoot) {
    m_pRoot = new CAVLNode<T>(entry);
    return true;
  }
  CAVLNode<T>* parent = m_pRoot;
  CAVLNode<T>* node = nullptr;
  for (;;) {
    const int c = parent->m_pEntry->Compare(entry);
    if (c == 0) {
      delete entry;
      return false;
    }
    CAVLNode<T>*& next = c == -1 ? parent->m_pSecond : parent->m_pFirst;
    if (!next) {
      node = next = new CAVLNode<T>(entry, parent);
      break;
    }
    parent = next;
  }
  // Walk up while a subtree grew: -1 the first side is the higher, +1 the second.
  for (CAVLNode<T>* child = node; (parent = child->m_pParent) != nullptr; child = parent) {
    const int side = child == parent->m_pFirst ? -1 : 1;
    if (parent->m_nBalance == 0) {
      parent->m_nBalance = side;
      continue;
    }
    if (parent->m_nBalance == -side) {
      parent->m_nBalance = 0;
      break;
    }
    if (child->m_nBalance == side) {  // leans the same way: single rotation
      RotateUp(child);
      parent->m_nBalance = 0;
      child->m_nBalance = 0;
    } else {  // leans the other way: double rotation
      CAVLNode<T>* grand = side == -1 ? child->m_pSecond : child->m_pFirst;
      RotateUp(grand);
      RotateUp(grand);
      parent->m_nBalance = grand->m_nBalance == side ? -side : 0;
      child->m_nBalance = grand->m_nBalance == -side ? side : 0;
      grand->m_nBalance = 0;
    }
    break;
  }
  while (m_pRoot->m_pParent) m_pRoot = m_pRoot->m_pParent;
  return true;
}

template <class T>
void CAVLTree<T>::RotateUp(CAVLNode<T>* child) {
  CAVLNode<T>* parent = child->m_pParent;
  CAVLNode<T>* above = parent->m_pParent;
  if (child == parent->m_pFirst) {
    parent->m_pFirst = child->m_pSecond;
    if (parent->m_pFirst) parent->m_pFirst->m_pParent = parent;
    child->m_pSecond = parent;
  } else {
    parent->m_pSecond = child->m_pFirst;
    if (parent->m_pSecond) parent->m_pSecond->m_pParent = parent;
    child->m_pFirst = parent;
  }
  parent->m_pParent = child;
  child->m_pParent = above;
  if (!above) m_pRoot = child;
  else if (above->m_pFirst == parent) above->m_pFirst = child;
  else above->m_pSecond = child;
}

}  // namespace gelphin
