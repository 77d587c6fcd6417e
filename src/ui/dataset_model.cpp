#include "dataset_model.h"
