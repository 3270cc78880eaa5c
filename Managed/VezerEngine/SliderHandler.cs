using System;

namespace VezerEngine
{
    // One event for one slider or scrollbar track, built afresh for every call. A thumb size of 0
    // makes a plain slider (a press on the track jumps the thumb to the mouse and drags); another
    // size makes a scrollbar track (a press beside the thumb pages by 0.9 of the size, repeating
    // after 250 ms and then every 30 ms until the thumb reaches the mouse).
    internal struct SliderHandler
    {
        private readonly Rect position;
        private readonly float currentValue;
        private readonly float size;
        private readonly float start;
        private readonly float end;
        private readonly GUIStyle slider;
        private readonly GUIStyle thumb;
        private readonly bool horiz;
        private readonly int id;

        public SliderHandler(Rect position, float currentValue, float size, float start, float end, GUIStyle slider, GUIStyle thumb, bool horiz, int id)
        {
            this.position = position;
            this.currentValue = currentValue;
            this.size = size;
            this.start = start;
            this.end = end;
            this.slider = slider;
            this.thumb = thumb;
            this.horiz = horiz;
            this.id = id;
        }

        public float Handle()
        {
            if (slider == null || thumb == null)
                return currentValue;
            switch (CurrentEventType())
            {
                case EventType.MouseDown: return OnMouseDown();
                case EventType.MouseDrag: return OnMouseDrag();
                case EventType.MouseUp: return OnMouseUp();
                case EventType.Repaint: return OnRepaint();
                default: return currentValue;
            }
        }

        private float OnMouseDown()
        {
            if (!position.Contains(CurrentEvent().mousePosition) || HasEmptyRange())
                return currentValue;
            GUI.troughSide = 0;
            GUIUtility.hotControl = id;
            CurrentEvent().Use();
            if (ThumbHitRect().Contains(CurrentEvent().mousePosition))
            {
                BeginDrag(ClampedValue());
                return currentValue;
            }
            GUI.changed = true;
            if (AllowsPaging())
            {
                State().draggingThumb = false;
                GUI.nextRepeatTime = GUIClock.now.AddMilliseconds(250.0);
                GUI.troughSide = CurrentTroughSide();
                return PageStepValue();
            }
            float newValue = ValueAtMouse();
            BeginDrag(newValue);
            return Clamp(newValue);
        }

        private float OnMouseDrag()
        {
            if (GUIUtility.hotControl != id || HasEmptyRange())
                return currentValue;
            SliderState state = State();
            if (!state.draggingThumb)
                return currentValue;
            GUI.changed = true;
            CurrentEvent().Use();
            float deltaPos = MousePosition() - state.dragOrigin;
            return Clamp(state.dragOriginValue + deltaPos / ValuePerPixel());
        }

        private float OnMouseUp()
        {
            if (GUIUtility.hotControl == id)
            {
                CurrentEvent().Use();
                GUIUtility.hotControl = 0;
            }
            return currentValue;
        }

        private float OnRepaint()
        {
            slider.Draw(position, GUIContent.none, id);
            thumb.Draw(ThumbRect(), GUIContent.none, id);
            if (GUIUtility.hotControl != id || !position.Contains(CurrentEvent().mousePosition) || HasEmptyRange())
                return currentValue;
            if (ThumbRect().Contains(CurrentEvent().mousePosition))
            {
                if (GUI.troughSide != 0)
                    GUIUtility.hotControl = 0;
                return currentValue;
            }
            GUI.InternalRepaintEditorWindow();
            DateTime now = GUIClock.now;
            if (now < GUI.nextRepeatTime)
                return currentValue;
            if (CurrentTroughSide() != GUI.troughSide)
                return currentValue;
            GUI.nextRepeatTime = now.AddMilliseconds(30.0);
            if (AllowsPaging())
            {
                State().draggingThumb = false;
                GUI.changed = true;
                return PageStepValue();
            }
            return ClampedValue();
        }

        private float PageStepValue()
        {
            int sign = start > end ? -1 : 1;
            float newValue = PageUpLimit() < MousePosition() ? currentValue + size * (float)sign * 0.9f : currentValue - size * (float)sign * 0.9f;
            return Clamp(newValue);
        }

        private float PageUpLimit()
        {
            Rect thumbRect = ThumbRect();
            if (horiz)
                return thumbRect.xMax - position.x;
            return thumbRect.yMax - position.y;
        }

        private Event CurrentEvent() { return Event.current; }

        private EventType CurrentEventType() { return CurrentEvent().GetTypeForControl(id); }

        private int CurrentTroughSide()
        {
            float mouse = horiz ? CurrentEvent().mousePosition.x : CurrentEvent().mousePosition.y;
            float thumbPos = horiz ? ThumbRect().x : ThumbRect().y;
            return mouse > thumbPos ? 1 : -1;
        }

        private bool HasEmptyRange() { return start == end; }

        private bool AllowsPaging() { return size != 0f && GUI.usePageScrollbars; }

        private float ValueAtMouse()
        {
            if (horiz)
                return (MousePosition() - ThumbRect().width * 0.5f) / ValuePerPixel() + start - size * 0.5f;
            return (MousePosition() - ThumbRect().height * 0.5f) / ValuePerPixel() + start - size * 0.5f;
        }

        private float Clamp(float value) { return Mathf.Clamp(value, MinValue(), MaxValue()); }

        // The thumb's hit area: its rectangle grown to at least 12 x 12 about its centre.
        private Rect ThumbHitRect()
        {
            Rect rect = ThumbRect();
            const float minSize = 12f;
            if (rect.width < minSize)
            {
                rect.x -= (minSize - rect.width) / 2f;
                rect.width = minSize;
            }
            if (rect.height < minSize)
            {
                rect.y -= (minSize - rect.height) / 2f;
                rect.height = minSize;
            }
            return rect;
        }

        private void BeginDrag(float dragOriginValue)
        {
            SliderState state = State();
            state.dragOrigin = MousePosition();
            state.dragOriginValue = dragOriginValue;
            state.draggingThumb = true;
        }

        private SliderState State()
        {
            return (SliderState)GUIUtility.GetStateObject(typeof(SliderState), id);
        }

        // The thumb's rectangle. A slider whose start equals its end has no pixels per value: its
        // thumb sits at the start of the track.
        private Rect ThumbRect()
        {
            return horiz ? HorizontalThumbRect() : VerticalThumbRect();
        }

        private Rect VerticalThumbRect()
        {
            RectOffset pad = slider.padding;
            float valuesPerPixel = HasEmptyRange() ? 0f : ValuePerPixel();
            if (start < end || HasEmptyRange())
                return new Rect(position.x + (float)pad.left, (ClampedValue() - start) * valuesPerPixel + position.y + (float)pad.top,
                                position.width - (float)pad.horizontal, size * valuesPerPixel + ThumbSize());
            return new Rect(position.x + (float)pad.left, (ClampedValue() + size - start) * valuesPerPixel + position.y + (float)pad.top,
                            position.width - (float)pad.horizontal, size * -valuesPerPixel + ThumbSize());
        }

        private Rect HorizontalThumbRect()
        {
            RectOffset pad = slider.padding;
            float valuesPerPixel = HasEmptyRange() ? 0f : ValuePerPixel();
            if (start < end || HasEmptyRange())
                return new Rect((ClampedValue() - start) * valuesPerPixel + position.x + (float)pad.left, position.y + (float)pad.top,
                                size * valuesPerPixel + ThumbSize(), position.height - (float)pad.vertical);
            return new Rect((ClampedValue() + size - start) * valuesPerPixel + position.x + (float)pad.left, position.y + (float)pad.top,
                            size * -valuesPerPixel + ThumbSize(), position.height - (float)pad.vertical);
        }

        private float ClampedValue() { return Clamp(currentValue); }

        private float MousePosition()
        {
            if (horiz)
                return CurrentEvent().mousePosition.x - position.x;
            return CurrentEvent().mousePosition.y - position.y;
        }

        // Pixels per value unit (negative for a reversed range).
        private float ValuePerPixel()
        {
            if (horiz)
                return (position.width - (float)slider.padding.horizontal - ThumbSize()) / (end - start);
            return (position.height - (float)slider.padding.vertical - ThumbSize()) / (end - start);
        }

        private float ThumbSize()
        {
            if (horiz)
                return thumb.fixedWidth != 0f ? thumb.fixedWidth : (float)thumb.padding.horizontal;
            return thumb.fixedHeight != 0f ? thumb.fixedHeight : (float)thumb.padding.vertical;
        }

        private float MaxValue() { return Mathf.Max(start, end) - size; }

        private float MinValue() { return Mathf.Min(start, end); }
    }
}
