#pragma once
// The order preview window.
