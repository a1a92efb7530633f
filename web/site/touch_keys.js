// The row of keys a touch screen shows (#touch-keys): each button types the
// key it names.
export function connectTouchKeys(sendKey) {
  for (const button of document.querySelectorAll('#touch-keys button')) {
    button.addEventListener('click', (event) => {
      const key = event.currentTarget.dataset.key;
      if (key === 'Back') sendKey('Backspace', 'Backspace', {});
      else sendKey(key === ' ' ? 'Space' : 'Key' + key, key, {});
    });
  }
}
